#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
}

namespace game {

// Glows an image back and forth between two colours, one way every `blinkTime` seconds.
class LerpColorImage : public engine::Component {
 public:
  engine::Handle<engine::Image> image;
  float blinkTime = 1;
  engine::Color lerpedColorBegin{1, 1, 1, 1};
  engine::Color lerpedColorEnd{0, 0, 0, 1};

  // The blend towards the end colour at `time`: 0 at even multiples of blinkTime, 1 at odd ones.
  float BlendAt(double time) const;

 protected:
  void Update() override;
  void OnDisable() override;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer2D.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}

namespace game {

// Takes the picture the win screen shows: a frame after a map's last sub-level is entered, the world
// as the main camera sees it is drawn and the table's part of it read back into a texture, which
// `image` then shows. When the pixels cannot be read the image keeps its plain fill.
class LevelSnapshot : public engine::Component {
 public:
  // Width over height of the picture, as the win screen frames it.
  static constexpr float Aspect = 760.0f / 600.0f;

  engine::Handle<engine::Image> image;

  bool HasPicture() const { return picture_.id() != 0; }
  // Draws the picture now; false when there is nothing to draw with.
  bool Capture();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLoadLevelComplete();
  engine::Routine CaptureNextFrame();

  engine::Renderer2D::OwnedTexture picture_;
};

}  // namespace game

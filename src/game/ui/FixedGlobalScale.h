#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

// Keeps its object at one world scale whatever its parents do, e.g. a caption on a pulsing button.
class FixedGlobalScale : public engine::Component {
 public:
  engine::Vec3 globalScale{1, 1, 1};

  void BindCurrentScale();

 protected:
  void LateUpdate() override;
};

}  // namespace game

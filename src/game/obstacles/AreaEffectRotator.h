#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace game {

class AreaForceZone;

// Keeps an area force pointing straight up in the world, however its parent turns.
class AreaEffectRotator : public engine::Component {
 public:
  engine::Handle<AreaForceZone> zone;
  engine::Vec3 upVector{0, 0, 90};

 protected:
  void Update() override;
};

}  // namespace game

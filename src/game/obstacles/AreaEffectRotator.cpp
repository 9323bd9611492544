/*
 * Each frame resets this object to a fixed world rotation and hands the resulting angle to its
 * zone.
 */
#include "game/obstacles/AreaEffectRotator.h"

#include "engine/core/Transform.h"
#include "game/obstacles/AreaForceZone.h"

namespace game {

void AreaEffectRotator::Update() {
  transform()->SetRotation(upVector.z);
  if (AreaForceZone* target = zone.Get()) target->forceAngle = transform()->eulerAngles().z;
}

}  // namespace game

/*
 * Null-tolerant scene helpers: one skips state changes that would change nothing, the other reads
 * the position back so x and y survive a new z.
 */
#include "game/common/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quarn::Common {

void Utils::SetActiveEx(engine::GameObject* object, bool active) {
  if (!object || object->activeSelf() == active) return;
  object->SetActive(active);
}

void Utils::SetZPosition(engine::Transform* transform, float z) {
  if (!transform) return;
  engine::Vec3 p = transform->position();
  p.z = z;
  transform->SetPosition(p);
}

}  // namespace Quarn::Common

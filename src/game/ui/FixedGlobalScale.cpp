#include "game/ui/FixedGlobalScale.h"

#include "engine/core/Transform.h"

namespace game {

void FixedGlobalScale::BindCurrentScale() { globalScale = transform()->localScale(); }

void FixedGlobalScale::LateUpdate() {
  engine::Transform* t = transform();
  t->SetLocalScale({1, 1, 1});
  const engine::Vec3 world = t->lossyScale();
  // A parent squashed to nothing on an axis leaves nothing to make up for there.
  const auto axis = [](float want, float have) { return have != 0 ? want / have : 1.0f; };
  t->SetLocalScale({axis(globalScale.x, world.x), axis(globalScale.y, world.y), axis(globalScale.z, world.z)});
}

}  // namespace game

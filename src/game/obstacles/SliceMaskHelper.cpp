/*
 * Poses the mask holder on the cut line, in its parent's space.
 */
#include "game/obstacles/SliceMaskHelper.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace game {

void SliceMaskHelper::UpdateMask(engine::Vec3 start, engine::Vec3 end) {
  const engine::Vec3 middle = (start + end) * 0.5f;
  transform()->SetLocalPosition({middle.x, middle.y, transform()->localPosition().z});
  const engine::Vec3 d = end - start;
  // The angle is taken from the right axis, so a cut running straight up measures 90 degrees and
  // turns the holder by 0.
  transform()->SetLocalRotation(std::atan2(d.y, d.x) * engine::math::Rad2Deg - 90.0f);
}

}  // namespace game

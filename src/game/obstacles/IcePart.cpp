/*
 * Turns end points given as fractions of the block into a local position, an angle and a sprite
 * length.
 */
#include "game/obstacles/IcePart.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// For a 4 by 2 block, a line from (-0.5, 0) to (0.5, 0) runs from (-2, 0) to (2, 0): centre 0,
// angle 0, length 4. `width` is not scaled.
void IcePart::Fit(engine::Vec2 blockSize) {
  const engine::Vec2 a{from.x * blockSize.x, from.y * blockSize.y};
  const engine::Vec2 b{to.x * blockSize.x, to.y * blockSize.y};
  const engine::Vec2 mid = (a + b) * 0.5f;
  const engine::Vec2 d = b - a;
  transform()->SetLocalPosition({mid.x, mid.y, 0});
  transform()->SetLocalRotation(std::atan2(d.y, d.x) * engine::math::Rad2Deg);
  if (auto* look = GetComponent<engine::SpriteRenderer>()) look->size = {d.Length(), width};
}

}  // namespace game

/*
 * Answers on request which objects overlap a circle at this object's position, rebuilding the list
 * from scratch on each call so that no earlier hit lingers.
 */
#include "game/board/GetTriggering.h"

#include <algorithm>
#include <array>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace game {

int GetTriggering::ForceUpdate() {
  stayingCollider.clear();
  std::array<engine::RaycastHit2D, MaxHits> hits;
  // With a radius of 0.1 and a local x scale of 0.5, the circle has radius 0.05.
  const float scaledRadius = radius * transform()->localScale().x;
  const int count = engine::Physics2D::CircleCast(transform()->position().xy(), scaledRadius, {0, 0}, 0, layerMask, hits);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* hit = hits[static_cast<size_t>(i)].collider->gameObject();
    if (std::find(ignoreObjects.begin(), ignoreObjects.end(), hit) != ignoreObjects.end()) continue;
    stayingCollider.emplace_back(hit);
  }
  return static_cast<int>(stayingCollider.size());
}

}  // namespace game

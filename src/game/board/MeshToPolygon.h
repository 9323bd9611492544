#pragma once
#include "engine/math/Vector.h"

namespace engine {
class PolygonCollider2D;
struct Sprite;
}  // namespace engine

namespace game {

// Rebuilds a plate's collider from its sprite drawn at a free size: the sprite's outlines are fitted
// to the drawn size, meshed, and the mesh's outline is traced back into one path per closed loop
// (outer outlines counter-clockwise, cut-outs clockwise).
class MeshToPolygon {
 public:
  // `scale` is the drawn size divided by the sprite's natural size. Sprites carrying the uniform
  // scale marker in their name have every point multiplied by it; all others are sliced, so their
  // corners keep their size and the middle stretches.
  static void Start(engine::PolygonCollider2D* collider, const engine::Sprite* sprite, engine::Vec2 scale);
};

}  // namespace game

#pragma once
#include "engine/math/Vector.h"

namespace engine {

// The gap between two colliders: the nearest points on each and the distance between them.
// Overlapping colliders report distance 0 and isOverlapped; colliders without shapes report !isValid.
struct ColliderDistance2D {
  bool isValid = false;
  bool isOverlapped = false;
  float distance = 0;
  Vec2 pointA;  // on the collider asked
  Vec2 pointB;  // on the other collider
  Vec2 normal;  // from pointA toward pointB; zero when they overlap
};

}  // namespace engine

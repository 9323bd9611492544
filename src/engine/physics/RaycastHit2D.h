#pragma once
#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One hit of a ray or circle cast. The pointers are valid until something is destroyed.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  float fraction = 0;  // of the cast distance
  float distance = 0;

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine

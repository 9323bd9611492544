#pragma once
#include <array>

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;
  // Unit length, pointing from the other collider toward the receiving one.
  Vec2 normal;
  float separation = 0;
};

// What OnCollisionEnter2D receives. The pointers live for the callback only; keep a Handle to hold on.
struct Collision2D {
  Collider2D* collider = nullptr;        // the other collider
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body; null for a static collider
  Collider2D* ownCollider = nullptr;     // the receiver's collider that was touched
  Rigidbody2D* ownRigidbody = nullptr;
  // The receiver's velocity minus the other's at the moment they met, before the solver reacted.
  Vec2 relativeVelocity;
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};
};

}  // namespace engine

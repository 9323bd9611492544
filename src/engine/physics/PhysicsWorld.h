#pragma once
#include <cstdint>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;

// The engine's side of physics: the Box2D world, the bodies and colliders in it, the sync between
// transforms and bodies, and the contact messages gathered during a step and sent after it.
class PhysicsWorld {
 public:
  // Made on first use, with the gravity Physics2D holds.
  static b2World& World();
  static bool HasWorld();
  // Inside Box2D's step, where the world is locked.
  static bool IsStepping();
  // Anywhere in a step, the contact messages after it included.
  static bool IsSimulating();

  static void Add(Rigidbody2D& body);
  static void Remove(Rigidbody2D& body);
  static void Add(Collider2D& collider);
  static void Remove(Collider2D& collider);
  static const std::vector<Collider2D*>& Colliders();

  // Brings bodies and fixtures in line with transforms, hierarchy and layers.
  static void Sync();
  static void Step(float dt);
  // Drops the world; components still alive rebuild their bodies in the next sync.
  static void Destroy();

  // Wakes every body touching `body`, so nothing sleeps on a support that moved or vanished.
  static void WakeTouching(b2Body& body);
  // Wakes the dynamic bodies overlapping the box of `body`'s fixtures, so a sleeping body notices a
  // shape that appeared or moved into it.
  static void WakeAround(b2Body& body);

  static Collider2D* ColliderOf(const b2Fixture& fixture);
  static bool ShouldCollide(const b2Fixture& a, const b2Fixture& b);
};

}  // namespace engine

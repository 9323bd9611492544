#pragma once
#include <span>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// World-wide physics: gravity, stepping and queries. Install() runs one step per fixed step of the
// frame loop while autoSimulation is on; Simulate() steps by hand (a faster physics clock, an
// immediate step while a level is built). Contact messages go out after each step.
//
// Queries see the shapes of enabled colliders whose layer is in `mask`, triggers included unless
// queriesHitTriggers is off. With autoSyncTransforms on (the default) they first bring moved
// transforms into the world. Results fill the caller's buffer; hits beyond its size are cut.
class Physics2D {
 public:
  static constexpr int VelocityIterations = 8;
  static constexpr int PositionIterations = 3;

  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);

  // One step of `dt` seconds, then the contact messages. Ignored (and logged) from inside a step.
  static void Simulate(float dt);
  static void SyncTransforms();
  // Hooks the fixed step of the frame loop. FrameLoop::ResetAll removes the hook again.
  static void Install();
  // Destroys the world and restores the default settings and layer matrix.
  static void Reset();

  // Colliders overlapping the circle; returns how many were written.
  static int OverlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Collider2D*> results);
  static int OverlapPoint(Vec2 point, LayerMask mask, std::span<Collider2D*> results);
  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = PhysicsLayers::AllLayers);
  // A circle swept from `origin` along `direction`; nearest hit first, one hit per collider. Colliders
  // the circle overlaps at the start are hit at fraction 0. A zero direction is an overlap test.
  static int CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                        std::span<RaycastHit2D> results);
  // Nearest hit first, one per collider. A ray starting inside a shape does not hit that shape.
  static int Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::span<RaycastHit2D> hits);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                              LayerMask mask = PhysicsLayers::AllLayers);
};

}  // namespace engine

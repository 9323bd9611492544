#include "game/obstacles/ControlEdgePoint.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace game {

namespace {
// Moves smaller than this (squared, world units) do not cast again.
constexpr float MovedSquared = 1e-10f;
// Far past any board: the ray runs on until it meets the plate.
constexpr float RayLength = 1000.0f;
}  // namespace

void ControlEdgePoint::Start() { Refresh(); }

void ControlEdgePoint::Update() {
  const engine::Vec3 now = transform()->position();
  const engine::Vec3 moved = now - lastChecked_;
  if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z >= MovedSquared) Refresh();
}

void ControlEdgePoint::Refresh() {
  const engine::Vec3 from = transform()->position();
  lastChecked_ = from;
  if (!linkWith || !targetCollider || !targetPoint) return;
  const engine::Vec2 towards = (linkWith->transform()->position() - from).xy();
  if (towards.Length() < 1e-6f) return;
  std::array<engine::RaycastHit2D, 16> hits{};
  const int count = engine::Physics2D::Raycast(from.xy(), towards.Normalized(), RayLength,
                                               engine::PhysicsLayers::AllLayers, hits);
  for (int i = 0; i < count; ++i) {
    if (hits[static_cast<size_t>(i)].collider != targetCollider.Get()) continue;
    const engine::Vec2 at = hits[static_cast<size_t>(i)].point;
    targetPoint->transform()->SetPosition({at.x, at.y, 0});
  }
}

}  // namespace game

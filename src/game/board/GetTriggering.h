#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsLayers.h"

namespace game {

// An on-demand overlap sensor: asks the physics world what covers the object's spot right now.
class GetTriggering : public engine::Component {
 public:
  // The result buffer holds this many hits; more overlaps are cut.
  static constexpr int MaxHits = 10;

  std::vector<engine::Handle<engine::GameObject>> stayingCollider;
  std::vector<engine::Handle<engine::GameObject>> ignoreObjects;
  float radius = 0.1f;  // before the object's local x scale
  engine::LayerMask layerMask = engine::PhysicsLayers::AllLayers;

  // Senses again: one entry per collider hit, so an object with two colliders may appear twice.
  int ForceUpdate();
  bool IsColliding() { return ForceUpdate() > 0; }
};

}  // namespace game

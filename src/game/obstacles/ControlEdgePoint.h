#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PolygonCollider2D.h"

namespace game {

// One end of a saw's cut line. It sits on the plate's outline; its pose is what a level description
// stores as an edge point.
class ControlEdgePoint : public engine::Component {
 public:
  engine::Handle<ControlEdgePoint> linkWith;  // the other end of the line
  engine::Handle<engine::PolygonCollider2D> targetCollider;  // the plate's collider
  engine::Handle<engine::GameObject> targetPoint;  // where the line enters that collider
};

}  // namespace game

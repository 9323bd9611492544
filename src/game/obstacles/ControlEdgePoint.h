#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/PolygonCollider2D.h"

namespace game {

// One end of a saw's cut line. It sits on the plate's outline; its pose is what a level description
// stores as an edge point. Its target point follows it onto the plate's collider, where the line
// towards the other end enters it.
class ControlEdgePoint : public engine::Component {
 public:
  engine::Handle<ControlEdgePoint> linkWith;  // the other end of the line
  engine::Handle<engine::PolygonCollider2D> targetCollider;  // the plate's collider
  engine::Handle<engine::GameObject> targetPoint;  // where the line enters that collider

  // Casts towards the other end and puts the target point where the ray meets the collider; a ray
  // that meets it nowhere leaves the target point where it is.
  void Refresh();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vec3 lastChecked_;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/geometry/Path.h"

namespace engine {
class PolygonCollider2D;
}  // namespace engine

namespace game {

// Simplifies the polygon collider on its own object with Douglas-Peucker. Every run starts from the
// collider as it is now, so repeated runs simplify further and never bring back removed points.
class PolygonColliderOptimizer : public engine::Component {
 public:
  // In world units; 0 or less writes the paths back unchanged.
  double tolerance = 0;
  engine::Handle<engine::PolygonCollider2D> coll;
  // The collider's paths as they were before the last simplification.
  engine::geometry::Paths originalPaths;

  void UpdateTolerance();
  void ForceUpdateTolerance(double t);
  // Forgets the collider and the saved paths.
  void DoReset();
};

}  // namespace game

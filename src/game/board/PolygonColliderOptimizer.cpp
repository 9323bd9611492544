/*
 * Reads the collider's paths, keeps a copy in originalPaths, simplifies each path and writes the
 * whole set back in one call. ForceUpdateTolerance stores a new tolerance and then goes through
 * the same pass.
 */
#include "game/board/PolygonColliderOptimizer.h"

#include <utility>

#include "engine/geometry/DouglasPeucker.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/util/Log.h"

namespace game {

void PolygonColliderOptimizer::UpdateTolerance() {
  DoReset();
  coll = GetComponent<engine::PolygonCollider2D>();
  if (!coll) {
    engine::Log::Warning("[PolygonColliderOptimizer] " + name() + ": no polygon collider to simplify");
    return;
  }
  // Saved only once a collider is found; after a run without one, originalPaths stays empty from
  // DoReset.
  originalPaths = coll->paths();
  engine::geometry::Paths simplified = originalPaths;
  if (tolerance > 0) {
    const size_t count = static_cast<size_t>(coll->pathCount());
    for (size_t i = 0; i < simplified.size() && i < count; ++i) {
      simplified[i] = engine::geometry::DouglasPeucker(originalPaths[i], tolerance);
    }
  }
  coll->SetPaths(std::move(simplified));
}

void PolygonColliderOptimizer::ForceUpdateTolerance(double t) {
  tolerance = t;
  coll = nullptr;
  UpdateTolerance();
}

void PolygonColliderOptimizer::DoReset() {
  coll = nullptr;
  for (auto& path : originalPaths) path.clear();
  originalPaths.clear();
}

}  // namespace game

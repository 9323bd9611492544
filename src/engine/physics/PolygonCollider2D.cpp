/*
 * Stores the paths as given and derives convex pieces from them on demand. A change of the paths
 * marks the pieces stale and reports a new shape; the next call of pieces() splits again and
 * caches the result.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <utility>

#include "engine/geometry/ConvexDecompose.h"
#include "engine/util/Assert.h"

namespace engine {

const geometry::Path& PolygonCollider2D::GetPath(int index) const {
  PD_ASSERT(index >= 0 && index < pathCount());
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vec2> points) {
  PD_ASSERT(index >= 0 && index < pathCount());
  paths_[static_cast<size_t>(index)].assign(points.begin(), points.end());
  PathsChanged();
}

void PolygonCollider2D::SetPathCount(int count) {
  PD_ASSERT(count >= 0);
  // An unchanged count keeps the pieces and avoids a rebuild.
  if (count == pathCount()) return;
  paths_.resize(static_cast<size_t>(count));
  PathsChanged();
}

void PolygonCollider2D::SetPaths(geometry::Paths paths) {
  paths_ = std::move(paths);
  PathsChanged();
}

void PolygonCollider2D::PathsChanged() {
  piecesValid_ = false;
  ShapeChanged();
}

const std::vector<geometry::Path>& PolygonCollider2D::pieces() const {
  if (!piecesValid_) {
    geometry::Paths usable;
    for (const auto& path : paths_) {
      // Fewer than three points enclose no area, so such a path, like the empty ones SetPathCount
      // adds, is left out of the split.
      if (path.size() >= 3) usable.push_back(path);
    }
    pieces_ = usable.empty() ? std::vector<geometry::Path>{}
                             : geometry::ConvexDecompose(usable, FixtureBuilder::MaxPolygonVertices, FixtureBuilder::MinThickness);
    piecesValid_ = true;
  }
  return pieces_;
}

void PolygonCollider2D::BuildShapes(FixtureBuilder& builder) const {
  std::vector<Vec2> moved;
  for (const geometry::Path& piece : pieces()) {
    moved.clear();
    // The offset is added here and not in the cached pieces, so it never needs a new split.
    for (const Vec2 p : piece) moved.push_back(p + offset());
    builder.AddPolygon(moved);
  }
}

}  // namespace engine

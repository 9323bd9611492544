/*
 * Stores a chain of points and gives the builder one edge per neighbouring pair, so three points
 * make segments 0-1 and 1-2 and the ends stay unjoined.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/util/Log.h"

namespace engine {

bool EdgeCollider2D::SetPoints(std::span<const Vec2> points) {
  if (points.size() < 2) {
    Log::Error("EdgeCollider2D on '" + name() + "' needs at least two points; the chain is kept");
    return false;
  }
  points_.assign(points.begin(), points.end());
  ShapeChanged();
  return true;
}

void EdgeCollider2D::BuildShapes(FixtureBuilder& builder) const {
  for (size_t i = 0; i + 1 < points_.size(); ++i) builder.AddEdge(offset() + points_[i], offset() + points_[i + 1]);
}

}  // namespace engine

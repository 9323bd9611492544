#pragma once
#include <span>

#include "engine/geometry/Path.h"
#include "engine/math/Vector.h"

namespace engine {
class PolygonCollider2D;
}  // namespace engine

namespace game {

// Punches a nail's circular hole into a plate's collider. The clipping runs on the integer grid of
// engine::geometry (100 units per world unit), so holes are exact to 0.01 world units.
class PunchHoleInCollider {
 public:
  static constexpr int CirclePointCount = 32;
  static constexpr double ClipScale = 100.0;

  PunchHoleInCollider() = delete;

  // Clips a circle of `radius` at `offset` (plate-local) out of `biggestPart` and appends the last
  // path of the result to the collider: for a circle inside the outline that is the hole's ring, so
  // the collider gains one path per hole and keeps every existing path. With `optimizeCollider` the
  // new path is simplified with `tolerance`. False, with a logged error and the collider untouched,
  // when the clipping leaves nothing.
  static bool CreateHole(engine::PolygonCollider2D* inputCollider, const engine::geometry::Path& biggestPart,
                         engine::Vec2 offset, float radius, bool optimizeCollider, double tolerance);
  // The same against the collider's first path; false with a logged error when it has none.
  static bool CreateHole(engine::PolygonCollider2D* inputCollider, engine::Vec2 offset, float radius,
                         bool optimizeCollider, double tolerance);

  // The path of largest CalculateArea, the first of equals; empty when the collider has no path.
  static engine::geometry::Path GetBiggestPath(const engine::PolygonCollider2D* inputCollider);
  // Half the sum of the unsigned triangle areas from the origin to each edge. For an outline around
  // the origin that is its area; a small ring away from it counts little, so the outline wins.
  static float CalculateArea(std::span<const engine::Vec2> points);

  // 32 grid points counter-clockwise from angle 0, rounded to the nearest with halves to even.
  static engine::geometry::IntPath GenerateCirclePath(engine::Vec2 center, float radius);
  // Each point plus customOffset, times 100, cut toward zero.
  static engine::geometry::IntPath ConvertToClipPath(std::span<const engine::Vec2> points,
                                                     engine::Vec2 customOffset = {});
  static engine::geometry::Path ConvertToWorldPoints(const engine::geometry::IntPath& path);
};

}  // namespace game

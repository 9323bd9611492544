#pragma once
#include "engine/geometry/Path.h"

namespace engine::geometry {

// Douglas-Peucker simplification in the variant the plate colliders use:
// - fewer than three points, or a tolerance of 0 or less: the path comes back unchanged;
// - the first and the last point are always kept;
// - between the ends of a chord the point farthest from it (perpendicular distance to the chord's
//   line; the first of equals) is kept when it is farther than the tolerance, and both halves are
//   simplified again;
// - when the last point equals the first, the first chord ends at the last point that differs from
//   the first. That chord end is kept only if a split picks it, and the trailing copies of the first
//   point other than the last are dropped.
Path DouglasPeucker(const Path& points, double tolerance);

}  // namespace engine::geometry

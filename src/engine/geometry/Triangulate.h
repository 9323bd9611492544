#pragma once
#include <array>
#include <vector>

#include "engine/geometry/Path.h"

namespace engine::geometry {

using Triangle = std::array<Vec2, 3>;

// Triangles covering exactly the even-odd area of the paths (nothing inside holes), each
// counter-clockwise. The paths are composed first, so crossing or touching rings are fine; the work
// runs on a 1e-4 grid, so vertices may move by up to half of that. A constrained Delaunay
// triangulation keeps every ring edge and avoids needle triangles where it can. Failures of the
// geometry library are logged and give no triangles.
std::vector<Triangle> Triangulate(const Paths& paths);

// The same after smoothing away ring details that stay within `smoothing` of a straight line
// (topology kept: rings neither cross nor vanish), for callers that cannot use finer detail.
std::vector<Triangle> Triangulate(const Paths& paths, float smoothing);

}  // namespace engine::geometry

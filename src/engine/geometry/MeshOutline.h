#pragma once
#include <vector>

#include "engine/geometry/Path.h"

namespace engine::geometry {

// Outline loops of a triangle mesh, traced the way plate colliders are rebuilt from a sprite's mesh:
// - each triangle (a, b, c) lists its edges (a, b), (b, c), (c, a), triangles in order;
// - an edge joining the same two vertices as another (in either direction) is removed together with
//   that twin; edges pair up in list order, so an odd third copy stays;
// - tracing starts at the last remaining edge: its first vertex's position is appended and the edge
//   removed, then it continues with the first remaining edge that starts where this one ended; when
//   there is none the loop closes and becomes one path, and tracing starts again from the last
//   remaining edge.
// Outer and inner outlines come out alike, each in the triangles' winding.
// `triangleIndices` holds three vertex indices per triangle, each a valid index into `vertices`.
Paths TraceOutline(const std::vector<Vec2>& vertices, const std::vector<int>& triangleIndices);

}  // namespace engine::geometry

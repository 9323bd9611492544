#pragma once
#include "engine/geometry/Path.h"

namespace engine::geometry {

// Splits even-odd composed paths into convex pieces of at most `maxVertices` vertices each,
// counter-clockwise, with no piece thinner than `minThickness` (slivers are merged or dropped), so a
// physics engine can take each piece as one convex shape.
std::vector<Path> ConvexDecompose(const Paths& paths, int maxVertices = 8, float minThickness = 0.01f);

}  // namespace engine::geometry

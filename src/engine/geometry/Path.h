#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine::geometry {

// A closed outline; the last point joins the first. Several paths compose even-odd: a path lying
// inside another is a hole in it.
using Path = std::vector<Vec2>;
using Paths = std::vector<Path>;

// A point on the clipping grid, where one unit is 0.01 world units.
struct IntPoint {
  int64_t x = 0, y = 0;
  constexpr bool operator==(const IntPoint&) const = default;
};
using IntPath = std::vector<IntPoint>;
using IntPaths = std::vector<IntPath>;

}  // namespace engine::geometry

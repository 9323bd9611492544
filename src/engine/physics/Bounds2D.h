/*
 * Holds a box as its lower and upper corners and answers overlap questions about it; edges count
 * as inside, so boxes that merely touch intersect.
 */
#pragma once
#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned box in world units.
struct Bounds2D {
  Vec2 min, max;

  constexpr Vec2 center() const { return (min + max) * 0.5f; }
  constexpr Vec2 size() const { return max - min; }
  constexpr Vec2 extents() const { return (max - min) * 0.5f; }
  constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  constexpr bool Intersects(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  // Only ever grows the box, so start from a real point: a default box sits at the origin and
  // would keep it included.
  void Encapsulate(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
};

}  // namespace engine

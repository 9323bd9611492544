#pragma once
#include "engine/geometry/Path.h"

namespace engine::geometry {

// Axis-aligned box around some paths; `empty` when no point was given.
struct Bounds {
  Vec2 min, max;
  bool empty = true;

  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
};

// Shoelace area: positive for counter-clockwise rings (y up), negative for clockwise ones.
double SignedArea(const Path& path);
double SignedArea(const IntPath& path);

// Area covered by paths composed even-odd, assuming their rings do not cross each other (holes lie
// wholly inside their outline): the sum of signed areas with each ring's sign given by its depth.
double EvenOddArea(const Paths& paths);

// Even-odd containment: a point is inside when a ray from it crosses the rings an odd number of
// times. Points exactly on an edge may fall either way.
bool PointInPolygon(const Paths& paths, Vec2 point);
bool PointInPolygon(const Path& path, Vec2 point);

// Distance from a point to the nearest edge of a closed ring (0 on an edge, whether inside or out).
float DistanceToEdges(const Path& path, Vec2 point);

Bounds PathBounds(const Path& path);
Bounds PathBounds(const Paths& paths);

}  // namespace engine::geometry

/*
 * Measures paths and tests points against them: areas, containment, distance to edges and bounding
 * boxes. Containment and even-odd area share one ray-crossing test, and in both a path with fewer
 * than three points encloses nothing. The area, containment and distance loops include the closing
 * edge from last point to first.
 */
#include "engine/geometry/PathMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry {

namespace {

__extension__ typedef __int128 Int128;

// Parity flip count of one ring for a horizontal ray to the right of the point.
bool CrossesOddly(const Path& ring, double px, double py) {
  bool inside = false;
  const size_t n = ring.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = ring[i].x, yi = ring[i].y, xj = ring[j].x, yj = ring[j].y;
    // A vertex at exactly py counts as not above, so a ray through a vertex where the outline
    // passes from below to above flips once, not twice. Horizontal edges never pass this test,
    // which keeps the division below from dividing by zero.
    if ((yi > py) != (yj > py)) {
      const double xCross = xj + (py - yj) * (xi - xj) / (yi - yj);
      if (px < xCross) inside = !inside;
    }
  }
  return inside;
}

}  // namespace

double SignedArea(const Path& path) {
  const size_t n = path.size();
  if (n < 3) return 0.0;
  double twice = 0.0;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    // Widening before multiplying keeps the products from being rounded to float before they are
    // subtracted.
    twice += static_cast<double>(path[j].x) * path[i].y - static_cast<double>(path[i].x) * path[j].y;
  }
  return twice * 0.5;
}

double SignedArea(const IntPath& path) {
  const size_t n = path.size();
  if (n < 3) return 0.0;
  // Exact in 128 bits for any grid coordinate that fits the 64-bit point.
  Int128 twice = 0;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    twice += static_cast<Int128>(path[j].x) * path[i].y - static_cast<Int128>(path[i].x) * path[j].y;
  }
  return static_cast<double>(twice) * 0.5;
}

// A ring's first point decides its depth. An outline of area 100 holding a hole of area 16, with
// an island of area 4 in the hole, gives 100 - 16 + 4 = 88.
double EvenOddArea(const Paths& paths) {
  double area = 0.0;
  for (size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty()) continue;
    int depth = 0;
    for (size_t k = 0; k < paths.size(); ++k) {
      if (k != i && paths[k].size() >= 3 && CrossesOddly(paths[k], paths[i][0].x, paths[i][0].y)) ++depth;
    }
    const double a = std::fabs(SignedArea(paths[i]));
    area += depth % 2 == 0 ? a : -a;
  }
  return area;
}

bool PointInPolygon(const Path& path, Vec2 point) {
  return path.size() >= 3 && CrossesOddly(path, point.x, point.y);
}

// An empty path has no edges and returns infinity.
float DistanceToEdges(const Path& path, Vec2 point) {
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2 a = path[i], ab = path[(i + 1) % path.size()] - a;
    const float length = ab.SqrLength();
    // The projection is clamped to the ends of the edge. A zero-length edge, as in a path of one
    // point, uses t = 0 and measures to that point.
    const float t = length > 0 ? std::clamp(((point - a).x * ab.x + (point - a).y * ab.y) / length, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, Vec2::Distance(point, a + ab * t));
  }
  return best;
}

bool PointInPolygon(const Paths& paths, Vec2 point) {
  bool inside = false;
  for (const Path& ring : paths) {
    if (ring.size() >= 3 && CrossesOddly(ring, point.x, point.y)) inside = !inside;
  }
  return inside;
}

Bounds PathBounds(const Path& path) {
  Bounds b;
  for (const Vec2& p : path) {
    // The first point replaces both corners, so their initial values never enter the box.
    if (b.empty) {
      b.min = b.max = p;
      b.empty = false;
    } else {
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
  }
  return b;
}

Bounds PathBounds(const Paths& paths) {
  Bounds b;
  for (const Path& path : paths) {
    const Bounds pb = PathBounds(path);
    // The corners of an empty box are not real points and must not widen the result.
    if (pb.empty) continue;
    if (b.empty) {
      b = pb;
    } else {
      b.min = {std::min(b.min.x, pb.min.x), std::min(b.min.y, pb.min.y)};
      b.max = {std::max(b.max.x, pb.max.x), std::max(b.max.y, pb.max.y)};
    }
  }
  return b;
}

}  // namespace engine::geometry

/*
 * Thins a path by marking the points to keep and copying those out in their original order.
 * DouglasPeucker fixes the two ends and picks the first chord; Simplify then splits chords until
 * no point between their ends lies beyond the tolerance.
 */
#include "engine/geometry/DouglasPeucker.h"

#include <cmath>

namespace engine::geometry {

namespace {

double PerpendicularDistance(Vec2 a, Vec2 b, Vec2 p) {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A chord whose ends coincide has no direction, so the plain distance to that point stands in.
  if (length == 0.0) return std::sqrt(px * px + py * py);
  return std::fabs(dx * py - dy * px) / length;
}

void Simplify(const Path& points, size_t first, size_t last, double tolerance, std::vector<bool>& keep) {
  // Explicit stack: long sprite outlines would otherwise recurse once per kept point.
  std::vector<std::pair<size_t, size_t>> chords{{first, last}};
  while (!chords.empty()) {
    const auto [from, to] = chords.back();
    chords.pop_back();
    double farthest = 0.0;
    size_t index = from;
    for (size_t i = from + 1; i < to; ++i) {
      const double d = PerpendicularDistance(points[from], points[to], points[i]);
      if (d > farthest) {
        farthest = d;
        index = i;
      }
    }
    // The index is still at the start when the chord has no inner points or they all lie on its
    // line.
    if (index == from || farthest <= tolerance) continue;
    keep[index] = true;
    chords.push_back({index, to});
    chords.push_back({from, index});
  }
}

}  // namespace

Path DouglasPeucker(const Path& points, double tolerance) {
  // The negated comparison also sends a NaN tolerance down this path.
  if (points.size() < 3 || !(tolerance > 0.0)) return points;
  const size_t last = points.size() - 1;
  size_t chordEnd = last;
  while (chordEnd > 0 && points[chordEnd] == points[0]) --chordEnd;

  std::vector<bool> keep(points.size(), false);
  keep[0] = keep[last] = true;
  // When all points are equal chordEnd reaches 0, and just the first and last are returned.
  if (chordEnd > 0) Simplify(points, 0, chordEnd, tolerance, keep);

  Path out;
  for (size_t i = 0; i < points.size(); ++i) {
    if (keep[i]) out.push_back(points[i]);
  }
  return out;
}

}  // namespace engine::geometry

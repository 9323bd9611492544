#pragma once
#include <cmath>

#include "engine/geometry/Path.h"

namespace engine::geometry::testing {

inline Path Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

inline Path Circle(Vec2 center, float radius, int points = 32) {
  Path out;
  for (int k = 0; k < points; ++k) {
    const double angle = k * 2.0 * 3.14159265358979323846 / points;
    out.push_back({center.x + static_cast<float>(std::cos(angle) * radius),
                   center.y + static_cast<float>(std::sin(angle) * radius)});
  }
  return out;
}

// The nail hole as the plates punch it: 32 grid points, halves rounded to even.
inline IntPath IntCircle(IntPoint center, double radius) {
  IntPath out;
  for (int k = 0; k < 32; ++k) {
    const double angle = k * 2.0 * 3.14159265358979323846 / 32;
    out.push_back({static_cast<int64_t>(std::nearbyint(center.x + std::cos(angle) * radius)),
                   static_cast<int64_t>(std::nearbyint(center.y + std::sin(angle) * radius))});
  }
  return out;
}

inline IntPath IntRect(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A 3 x 1.5 plate with four round holes of 32 points near its corners.
inline Paths PlateWithFourHoles() {
  return {Rect(-1.5f, -0.75f, 1.5f, 0.75f), Circle({-1.1f, -0.35f}, 0.15f), Circle({1.1f, -0.35f}, 0.15f),
          Circle({-1.1f, 0.35f}, 0.15f), Circle({1.1f, 0.35f}, 0.15f)};
}

inline Paths LShape() { return {{{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}}}; }

// A square plate with a square hole, the hole given clockwise.
inline Paths SquareRing() { return {Rect(0, 0, 2, 2), {{0.5f, 0.5f}, {0.5f, 1.5f}, {1.5f, 1.5f}, {1.5f, 0.5f}}}; }

}  // namespace engine::geometry::testing

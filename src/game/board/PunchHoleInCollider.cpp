/*
 * Cuts a circle out of a plate's outline and adds the resulting path to its polygon collider.
 * Outline and circle become whole-number points, are clipped against each other, and the last
 * resulting path is converted back to floats, optionally simplified, and appended. The CreateHole
 * overload without an outline takes the collider's path 0 and forwards to the other one.
 * GetBiggestPath picks an outline by CalculateArea for callers that want to pass one in.
 */
#include "game/board/PunchHoleInCollider.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/geometry/Clipping.h"
#include "engine/geometry/DouglasPeucker.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace game {

namespace {

using engine::Vec2;
using engine::geometry::IntPath;
using engine::geometry::IntPoint;
using engine::geometry::Path;

// Written out rather than left to std::nearbyint, so that a changed floating-point rounding mode
// cannot move the circle's points.
int64_t RoundHalfToEven(double value) {
  // Since floor goes down for negative values too, fraction stays from 0 up to but not including
  // 1. 2.5 has the even lower value 2 and stays at 2, 3.5 goes to 4, and -2.5 has the odd lower
  // value -3 and goes to -2.
  const double lower = std::floor(value);
  const double fraction = value - lower;
  double rounded = lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
  return static_cast<int64_t>(rounded);
}

}  // namespace

bool PunchHoleInCollider::CreateHole(engine::PolygonCollider2D* inputCollider, const Path& biggestPart, Vec2 offset,
                                     float radius, bool optimizeCollider, double tolerance) {
  PD_ASSERT(inputCollider != nullptr);
  const engine::geometry::IntPaths result =
      engine::geometry::Difference({ConvertToClipPath(biggestPart)}, {GenerateCirclePath(offset, radius)});
  if (result.empty()) {
    engine::Log::Error("[PunchHoleInCollider] CreateHole: the hole leaves nothing of the outline");
    return false;
  }
  Path hole = ConvertToWorldPoints(result.back());
  // Runs after the conversion back, so tolerance is measured in world units and not in grid units.
  if (optimizeCollider) hole = engine::geometry::DouglasPeucker(hole, tolerance);
  // One write, so the collider splits its shape into convex pieces once.
  engine::geometry::Paths paths = inputCollider->paths();
  paths.push_back(std::move(hole));
  inputCollider->SetPaths(std::move(paths));
  return true;
}

bool PunchHoleInCollider::CreateHole(engine::PolygonCollider2D* inputCollider, Vec2 offset, float radius,
                                     bool optimizeCollider, double tolerance) {
  PD_ASSERT(inputCollider != nullptr);
  if (inputCollider->pathCount() == 0) {
    engine::Log::Error("[PunchHoleInCollider] CreateHole: the collider has no path to punch");
    return false;
  }
  // A copy: appending the hole may move the collider's paths.
  const Path outline = inputCollider->GetPath(0);
  return CreateHole(inputCollider, outline, offset, radius, optimizeCollider, tolerance);
}

Path PunchHoleInCollider::GetBiggestPath(const engine::PolygonCollider2D* inputCollider) {
  PD_ASSERT(inputCollider != nullptr);
  // Starts below zero so that even a path with area 0 can be picked.
  float biggestArea = -1.0f;
  const Path* biggest = nullptr;
  for (const Path& path : inputCollider->paths()) {
    const float area = CalculateArea(path);
    if (area > biggestArea) {
      biggestArea = area;
      biggest = &path;
    }
  }
  return biggest ? *biggest : Path{};
}

float PunchHoleInCollider::CalculateArea(std::span<const Vec2> points) {
  double sum = 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 current = points[i];
    // The first point is paired with the last, which closes the path.
    const Vec2 previous = points[i == 0 ? points.size() - 1 : i - 1];
    // Each term is twice the area of the triangle between the origin and one edge. A square with
    // corners at plus and minus 1 gives 2 for each of its four edges, 8 in sum and 4 after
    // halving.
    sum += std::fabs(static_cast<double>(current.x) * previous.y - static_cast<double>(current.y) * previous.x);
  }
  return static_cast<float>(sum * 0.5);
}

IntPath PunchHoleInCollider::GenerateCirclePath(Vec2 center, float radius) {
  IntPath circle;
  circle.reserve(CirclePointCount);
  for (int k = 0; k < CirclePointCount; ++k) {
    // Steps of 11.25 degrees. For a centre at the origin and radius 0.5, k = 0 gives the grid
    // point (50, 0) and k = 8 gives (0, 50).
    const double angle = k * 2.0 * std::numbers::pi / CirclePointCount;
    const double x = ClipScale * center.x + std::cos(angle) * radius * ClipScale;
    const double y = ClipScale * center.y + std::sin(angle) * radius * ClipScale;
    circle.push_back({RoundHalfToEven(x), RoundHalfToEven(y)});
  }
  return circle;
}

IntPath PunchHoleInCollider::ConvertToClipPath(std::span<const Vec2> points, Vec2 customOffset) {
  IntPath out;
  out.reserve(points.size());
  // The product stays in float so that a point like 0.29 lands on 29, not on 28.999... cut to 28.
  constexpr float scale = static_cast<float>(ClipScale);
  for (const Vec2 point : points) {
    const Vec2 moved = point + customOffset;
    // The cast drops the fraction: 1.239 becomes 123 and -1.239 becomes -123.
    out.push_back({static_cast<int64_t>(moved.x * scale), static_cast<int64_t>(moved.y * scale)});
  }
  return out;
}

Path PunchHoleInCollider::ConvertToWorldPoints(const IntPath& path) {
  Path out;
  out.reserve(path.size());
  for (const IntPoint& point : path) {
    // Undoes only the scale, so 29 comes back as 0.29; a customOffset added by ConvertToClipPath
    // stays in the points.
    out.push_back({static_cast<float>(static_cast<double>(point.x) / ClipScale),
                   static_cast<float>(static_cast<double>(point.y) / ClipScale)});
  }
  return out;
}

}  // namespace game

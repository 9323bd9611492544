/*
 * Times triangulation, convex decomposition and the cutting of one hole on a small plate. Inputs
 * are built before the timed loops, so only the geometry calls are measured.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/geometry/Clipping.h"
#include "engine/geometry/ConvexDecompose.h"
#include "engine/geometry/Triangulate.h"

namespace {

using engine::Vec2;
using engine::geometry::Path;
using engine::geometry::Paths;

// The 32 points start at the right and go counter-clockwise in steps of 11.25 degrees; the first
// is not repeated at the end.
Path Circle(Vec2 center, float radius) {
  Path out;
  for (int k = 0; k < 32; ++k) {
    const double angle = k * 2.0 * 3.14159265358979323846 / 32;
    out.push_back({center.x + static_cast<float>(std::cos(angle) * radius),
                   center.y + static_cast<float>(std::sin(angle) * radius)});
  }
  return out;
}

// A 3 x 1.5 plate with a nail hole near each corner, as a built level leaves it.
Paths Plate() {
  // The outline comes first, which BM_PunchHole relies on when it takes front(). Each hole stays
  // 0.25 inside the nearest edges: 1.1 + 0.15 is 1.25 of 1.5, and 0.35 + 0.15 is 0.5 of 0.75.
  return {{{-1.5f, -0.75f}, {1.5f, -0.75f}, {1.5f, 0.75f}, {-1.5f, 0.75f}},
          Circle({-1.1f, -0.35f}, 0.15f), Circle({1.1f, -0.35f}, 0.15f),
          Circle({-1.1f, 0.35f}, 0.15f), Circle({1.1f, 0.35f}, 0.15f)};
}

engine::geometry::IntPath ToGrid(const Path& path) {
  engine::geometry::IntPath out;
  // Hundredths of a unit, cut towards zero: 1.5 becomes 150 and -0.75 becomes -75.
  for (const Vec2& v : path) out.push_back({static_cast<int64_t>(v.x * 100), static_cast<int64_t>(v.y * 100)});
  return out;
}

void BM_TriangulatePlate(benchmark::State& state) {
  const Paths plate = Plate();
  for (auto _ : state) benchmark::DoNotOptimize(engine::geometry::Triangulate(plate));
}
BENCHMARK(BM_TriangulatePlate);

void BM_ConvexDecomposePlate(benchmark::State& state) {
  const Paths plate = Plate();
  for (auto _ : state) benchmark::DoNotOptimize(engine::geometry::ConvexDecompose(plate));
}
BENCHMARK(BM_ConvexDecomposePlate);

// Punching one nail hole: the outline minus a 32-point circle on the clipping grid.
void BM_PunchHole(benchmark::State& state) {
  const engine::geometry::IntPaths outline = {ToGrid(Plate().front())};
  const engine::geometry::IntPaths circle = {ToGrid(Circle({0.2f, 0.1f}, 0.15f))};
  for (auto _ : state) benchmark::DoNotOptimize(engine::geometry::Difference(outline, circle));
}
BENCHMARK(BM_PunchHole);

}  // namespace

BENCHMARK_MAIN();

#include "engine/geometry/MeshOutline.h"

#include <gtest/gtest.h>

#include "engine/geometry/PathMath.h"

namespace engine::geometry {
namespace {

TEST(MeshOutline, TwoTrianglesOfASquareTraceOneLoopFromTheLastEdge) {
  const std::vector<Vec2> vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Paths paths = TraceOutline(vertices, {0, 1, 2, 0, 2, 3});
  // The shared diagonal goes; tracing starts at the last edge left, (3, 0).
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], (Path{{0, 1}, {0, 0}, {1, 0}, {1, 1}}));
}

TEST(MeshOutline, SquareRingGivesOuterAndInnerLoops) {
  // Outer square 0-3, inner square 4-7, eight counter-clockwise triangles between them.
  const std::vector<Vec2> vertices = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
  const std::vector<int> triangles = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
  const Paths paths = TraceOutline(vertices, triangles);
  ASSERT_EQ(paths.size(), 2u);
  // The last remaining edge is (4, 7) of the inner ring, so the hole comes out first, clockwise.
  EXPECT_EQ(paths[0], (Path{{1, 1}, {1, 2}, {2, 2}, {2, 1}}));
  EXPECT_DOUBLE_EQ(SignedArea(paths[1]), 9.0);
  EXPECT_EQ(paths[1].size(), 4u);
}

TEST(MeshOutline, SeparateTrianglesTraceLastFirst) {
  const std::vector<Vec2> vertices = {{0, 0}, {1, 0}, {0, 1}, {5, 0}, {6, 0}, {5, 1}};
  const Paths paths = TraceOutline(vertices, {0, 1, 2, 3, 4, 5});
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], (Path{{5, 1}, {5, 0}, {6, 0}}));
  EXPECT_EQ(paths[1], (Path{{0, 1}, {0, 0}, {1, 0}}));
}

TEST(MeshOutline, TwinsCancelInEitherDirection) {
  // The second triangle repeats the first with the opposite winding: every edge has a twin.
  EXPECT_TRUE(TraceOutline({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2, 0, 2, 1}).empty());
  EXPECT_TRUE(TraceOutline({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2, 0, 1, 2}).empty());
  EXPECT_TRUE(TraceOutline({}, {}).empty());
}

}  // namespace
}  // namespace engine::geometry

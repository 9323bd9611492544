/*
 * Checks the path measurements, namely signed area, even-odd area and containment, distance to the
 * edges and bounds, on shapes small enough to work out by hand. The tests share no state, only the
 * Rect helper, which runs counter-clockwise when its first corner is the lower left one.
 */
#include "engine/geometry/PathMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/GeometryShapes.h"

namespace engine::geometry {
namespace {

using testing::Rect;

TEST(PathMath, SignedAreaFollowsTheWinding) {
  EXPECT_DOUBLE_EQ(SignedArea(Rect(0, 0, 2, 3)), 6.0);
  EXPECT_DOUBLE_EQ(SignedArea(Path{{0, 0}, {0, 3}, {2, 3}, {2, 0}}), -6.0);
  // Two points enclose nothing, so the path there and back cancels to zero.
  EXPECT_DOUBLE_EQ(SignedArea(Path{{0, 0}, {1, 1}}), 0.0);
  // Grid coordinates far beyond 32 bits stay exact.
  const int64_t big = int64_t{1} << 40;
  EXPECT_DOUBLE_EQ(SignedArea(IntPath{{0, 0}, {big, 0}, {big, 1}, {0, 1}}), static_cast<double>(big));
}

TEST(PathMath, EvenOddCompositionOfNestedRings) {
  const Paths nested = {Rect(0, 0, 4, 4), Rect(1, 1, 3, 3), Rect(1.5f, 1.5f, 2.5f, 2.5f)};
  EXPECT_DOUBLE_EQ(EvenOddArea(nested), 16 - 4 + 1);
  // The point (1.2, 2) lies within two rings and so counts as outside; (2, 2) lies within three
  // and is inside again.
  const struct {
    Vec2 point;
    bool inside;
  } cases[] = {{{0.5f, 0.5f}, true}, {{1.2f, 2}, false}, {{2, 2}, true}, {{5, 2}, false}, {{-0.1f, 2}, false}};
  for (const auto& c : cases) EXPECT_EQ(PointInPolygon(nested, c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST(PathMath, DistanceToEdgesIsToTheNearestEdgeInsideOrOut) {
  const Path square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_FLOAT_EQ(DistanceToEdges(square, {1, 0.5f}), 0.5f);  // inside, near the bottom
  EXPECT_FLOAT_EQ(DistanceToEdges(square, {3, 1}), 1);        // outside, beside the right edge
  EXPECT_FLOAT_EQ(DistanceToEdges(square, {3, 3}), std::sqrt(2.0f));  // off a corner
  EXPECT_FLOAT_EQ(DistanceToEdges(square, {2, 1}), 0);
}

TEST(PathMath, BoundsCoverEveryPath) {
  EXPECT_TRUE(PathBounds(Paths{}).empty);
  // The empty path in the middle must add nothing to the bounds.
  const Bounds b = PathBounds(Paths{Rect(0, 0, 1, 1), {}, Rect(-2, 0.5f, -1, 3)});
  EXPECT_FALSE(b.empty);
  EXPECT_EQ(b.min, Vec2(-2, 0));
  EXPECT_EQ(b.max, Vec2(1, 3));
  EXPECT_EQ(b.Center(), Vec2(-0.5f, 1.5f));
}

}  // namespace
}  // namespace engine::geometry

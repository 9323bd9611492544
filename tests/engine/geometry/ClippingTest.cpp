/*
 * Tests boolean operations on integer polygons: difference, union and intersection. The results
 * are checked for ring count, ring order, winding and area, with outlines counter-clockwise and of
 * positive area, and holes clockwise and of negative area. Summing signed areas therefore gives
 * the area that is really covered, which several tests use as an independent check. Most inputs
 * are rectangles and circles on the integer grid, so many results can be compared exactly.
 */
#include "engine/geometry/Clipping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/geometry/PathMath.h"
#include "engine/geometry/GeometryShapes.h"

namespace engine::geometry {
namespace {

using testing::IntCircle;
using testing::IntRect;

// Puts the points in a fixed order, so two rings can be compared as point sets whatever their
// starting point or direction.
IntPath Sorted(IntPath path) {
  std::sort(path.begin(), path.end(), [](IntPoint a, IntPoint b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
  return path;
}

TEST(Clipping, OutlineMinusInnerCircleIsOutlineThenExactRing) {
  const IntPath outline = IntRect(0, 0, 300, 150);
  const IntPath circle = IntCircle({100, 100}, 25);
  const IntPaths result = Difference({outline}, {circle});

  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0], outline);
  // The ring is the circle's own grid points, turned clockwise; the last path is what the hole adds.
  EXPECT_EQ(result[1].size(), circle.size());
  EXPECT_EQ(Sorted(result[1]), Sorted(circle));
  EXPECT_LT(SignedArea(result[1]), 0.0);
  // The hole's area is already negative, so adding it on the left equals subtracting the circle on
  // the right.
  EXPECT_DOUBLE_EQ(SignedArea(result[0]) + SignedArea(result[1]), SignedArea(outline) - SignedArea(circle));
}

TEST(Clipping, CircleCrossingTheEdgeNotchesTheOutline) {
  const IntPath outline = IntRect(0, 0, 300, 150);
  const IntPath circle = IntCircle({0, 75}, 25);
  const IntPaths result = Difference({outline}, {circle});

  ASSERT_EQ(result.size(), 1u);
  const IntPath& ring = result[0];
  EXPECT_GT(SignedArea(ring), 0.0);
  for (const IntPoint& p : circle) {
    // The circle is centred on the left edge at x = 0. Its points with x > 0 lie inside the
    // outline and must all become corners of the notch; those with x < 0 lie outside and play no
    // part.
    if (p.x > 0) {
      EXPECT_NE(std::find(ring.begin(), ring.end(), p), ring.end()) << p.x << "," << p.y;
    }
  }
  // The notch meets the left edge at the circle's crossings, 25 units either side of the centre.
  EXPECT_NE(std::find(ring.begin(), ring.end(), IntPoint{0, 50}), ring.end());
  EXPECT_NE(std::find(ring.begin(), ring.end(), IntPoint{0, 100}), ring.end());
  const IntPaths bite = Intersection({outline}, {circle});
  ASSERT_EQ(bite.size(), 1u);
  // What was cut off and what remains must together make up the outline; the tolerance of 1 leaves
  // room for crossings rounded to the grid.
  EXPECT_NEAR(SignedArea(ring) + SignedArea(bite[0]), SignedArea(outline), 1.0);
}

TEST(Clipping, HolesFollowTheirOutlineLargestFirst) {
  const IntPath outline = IntRect(0, 0, 300, 150);
  const IntPath small = IntCircle({60, 75}, 20);
  const IntPath large = IntCircle({220, 75}, 40);
  // The subject already has the small hole; the clip punches the large one.
  const IntPaths result = Difference({outline, small}, {large});

  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0], outline);
  // The radius 40 hole comes before the radius 20 one, although the smaller was already in the
  // subject.
  EXPECT_EQ(Sorted(result[1]), Sorted(large));
  EXPECT_EQ(Sorted(result[2]), Sorted(small));
  EXPECT_LT(SignedArea(result[1]), 0.0);
  EXPECT_LT(SignedArea(result[2]), 0.0);
}

TEST(Clipping, OutputDoesNotDependOnHowTheInputIsWritten) {
  const IntPath outline = IntRect(0, 0, 300, 150);
  const IntPath circle = IntCircle({150, 75}, 30);
  const IntPaths expected = Difference({outline}, {circle});

  // Three rewritings of the same shapes follow: the outline in the opposite direction, the circle
  // starting at its eighth point, and the outline with its first point repeated at the end.
  IntPath reversed(outline.rbegin(), outline.rend());
  IntPath rotated = circle;
  std::rotate(rotated.begin(), rotated.begin() + 7, rotated.end());
  IntPath closed = outline;
  closed.push_back(outline.front());
  const IntPaths variants[][2] = {{{reversed}, {circle}}, {{outline}, {rotated}}, {{closed}, {circle}}};
  // Whole results are compared without sorting, so ring order, starting points and direction all
  // have to match as well.
  for (const auto& [subject, clip] : variants) EXPECT_EQ(Difference(subject, clip), expected);
}

TEST(Clipping, OverlappingRingsOfOneOperandComposeEvenOdd) {
  // Two overlapping squares in one subject leave their overlap out; clipping with nothing shows it.
  const IntPaths result = Difference({IntRect(0, 0, 20, 20), IntRect(10, 10, 30, 30)}, {});
  // Each square covers 400 and the overlap 10 by 10 = 100. Even-odd removes the overlap from both,
  // which leaves 600; a plain union would give 700.
  double area = 0;
  for (const IntPath& ring : result) area += SignedArea(ring);
  EXPECT_DOUBLE_EQ(area, 400 + 400 - 2 * 100);
}

TEST(Clipping, UnionAndIntersectionOfOverlappingSquares) {
  const IntPaths a = {IntRect(0, 0, 10, 10)};
  const IntPaths b = {IntRect(5, 5, 15, 15)};
  const IntPaths joined = Union(a, b);
  ASSERT_EQ(joined.size(), 1u);
  // Each square loses the one corner that lies inside the other, leaving six, and the crossings at
  // (10, 5) and (5, 10) make eight. The area is 100 + 100 - 25 = 175.
  EXPECT_EQ(joined[0].size(), 8u);
  EXPECT_DOUBLE_EQ(SignedArea(joined[0]), 175.0);
  EXPECT_EQ(Intersection(a, b), (IntPaths{IntRect(5, 5, 10, 10)}));
  // The clip reaches one unit past the subject on all sides, so nothing remains, not even an empty
  // ring.
  EXPECT_TRUE(Difference(a, {IntRect(-1, -1, 11, 11)}).empty());
}

}  // namespace
}  // namespace engine::geometry

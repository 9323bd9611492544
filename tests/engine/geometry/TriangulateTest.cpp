/*
 * Triangulates polygons under the even-odd rule and checks the result by its properties, since the
 * choice of diagonals is left open. Triangles must run counter-clockwise, have their centroid
 * inside the polygon and add up to the expected area. Further tests check that ring corners
 * survive as triangle corners and that input without area yields nothing.
 */
#include "engine/geometry/Triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/geometry/GeometryShapes.h"
#include "engine/geometry/PathMath.h"

namespace engine::geometry {
namespace {

using testing::Circle;
using testing::Rect;

// Half the cross product of two edges from the same corner, which is positive only for a
// counter-clockwise triangle.
double TriangleArea(const Triangle& t) { return 0.5 * Vec2::Cross(t[1] - t[0], t[2] - t[0]); }

struct Case {
  const char* name;
  Paths paths;
  double area;
};

TEST(Triangulate, CoversExactlyTheEvenOddArea) {
  Path reversedHole = Circle({0.5f, 0.5f}, 0.2f);
  // Circle runs counter-clockwise, so reversing it gives a clockwise hole; the plate with four
  // holes covers the other winding.
  std::reverse(reversedHole.begin(), reversedHole.end());
  // The crossing squares overlap in a unit square that even-odd leaves out of both, hence 4 + 4 -
  // 2 = 6. The L is 2 x 0.5 plus 0.5 x 1.5, or 1.75.
  const Case cases[] = {
      {"plate with four holes", testing::PlateWithFourHoles(), EvenOddArea(testing::PlateWithFourHoles())},
      {"hole of either winding", {Rect(0, 0, 2, 1), reversedHole}, EvenOddArea({Rect(0, 0, 2, 1), reversedHole})},
      {"L shape", testing::LShape(), 1.75},
      {"crossing rings", {Rect(0, 0, 2, 2), Rect(1, 1, 3, 3)}, 4 + 4 - 2 * 1},
      {"island in a hole", {Rect(0, 0, 4, 4), Rect(1, 1, 3, 3), Rect(1.5f, 1.5f, 2.5f, 2.5f)}, 16 - 4 + 1},
  };
  for (const Case& c : cases) {
    const std::vector<Triangle> triangles = Triangulate(c.paths);
    ASSERT_FALSE(triangles.empty()) << c.name;
    double sum = 0;
    for (const Triangle& t : triangles) {
      EXPECT_GT(TriangleArea(t), 0.0) << c.name << ": triangles run counter-clockwise";
      const Vec2 centroid = (t[0] + t[1] + t[2]) / 3.0f;
      EXPECT_TRUE(PointInPolygon(c.paths, centroid)) << c.name << ": " << centroid.x << "," << centroid.y;
      sum += TriangleArea(t);
    }
    EXPECT_NEAR(sum, c.area, 1e-4 * c.area) << c.name;
  }
}

TEST(Triangulate, KeepsTheRingVertices) {
  const Paths plate = {Rect(0, 0, 3, 1.5f), Circle({1, 0.75f}, 0.3f)};
  const std::vector<Triangle> triangles = Triangulate(plate);
  for (const Path& ring : plate) {
    for (const Vec2& v : ring) {
      const bool used = std::any_of(triangles.begin(), triangles.end(), [&](const Triangle& t) {
        return std::any_of(t.begin(), t.end(), [&](Vec2 c) { return Vec2::Distance(c, v) < 1e-4f; });
      });
      EXPECT_TRUE(used) << v.x << "," << v.y;
    }
  }
}

TEST(Triangulate, NothingToCoverGivesNoTriangles) {
  EXPECT_TRUE(Triangulate({}).empty());
  EXPECT_TRUE(Triangulate({{{0, 0}, {1, 1}}}).empty());
  // Two identical squares cover every point twice, which even-odd counts as outside.
  EXPECT_TRUE(Triangulate({Rect(0, 0, 1, 1), Rect(0, 0, 1, 1)}).empty());
}

}  // namespace
}  // namespace engine::geometry

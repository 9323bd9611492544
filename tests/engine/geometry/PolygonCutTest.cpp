/*
 * Cuts polygons with holes along a segment and checks the number, order, area and ring winding of
 * the pieces. The tests rely on pieces left of the segment's direction coming before those on its
 * right. Areas are compared with a small tolerance, while a polygon that is not separated must
 * come back exactly equal to its input.
 */
#include "engine/geometry/PolygonCut.h"

#include <gtest/gtest.h>

#include "engine/geometry/GeometryShapes.h"
#include "engine/geometry/PathMath.h"

namespace engine::geometry {
namespace {

using testing::Rect;

// Holes run clockwise and have negative area, so a plain sum over the rings gives the net area of
// the piece.
double Area(const Paths& piece) {
  double area = 0;
  for (const Path& ring : piece) area += SignedArea(ring);
  return area;
}

// A piece is its counter-clockwise outer ring followed by clockwise holes. The emptiness check
// comes first because piece[0] is read right after it.
void ExpectWellFormed(const Paths& piece) {
  ASSERT_FALSE(piece.empty());
  EXPECT_GT(SignedArea(piece[0]), 0.0);
  for (size_t i = 1; i < piece.size(); ++i) EXPECT_LT(SignedArea(piece[i]), 0.0);
}

TEST(PolygonCut, RectangleFallsIntoTwoPiecesLeftSideFirst) {
  const Paths plate = {Rect(0, 0, 3, 1.5f)};
  // Running upwards, the left of the cut is x < 1.
  const std::vector<Paths> pieces = CutAlongSegment(plate, {1, -0.5f}, {1, 2});
  ASSERT_EQ(pieces.size(), 2u);
  for (const Paths& piece : pieces) {
    ExpectWellFormed(piece);
    EXPECT_EQ(piece.size(), 1u);
  }
  EXPECT_NEAR(Area(pieces[0]), 1.5, 1e-4);
  EXPECT_NEAR(Area(pieces[1]), 3.0, 1e-4);
  const Bounds left = PathBounds(pieces[0]);
  EXPECT_NEAR(left.min.x, 0, 1e-4);
  EXPECT_NEAR(left.max.x, 1, 1e-4);
}

TEST(PolygonCut, CutThroughTheHoleOfARingGivesTwoOpenPieces) {
  const Paths ring = {Rect(0, 0, 4, 2), Rect(1.5f, 0.5f, 2.5f, 1.5f)};
  const std::vector<Paths> pieces = CutAlongSegment(ring, {-1, 1}, {5, 1});
  ASSERT_EQ(pieces.size(), 2u);
  for (const Paths& piece : pieces) {
    ExpectWellFormed(piece);
    EXPECT_EQ(piece.size(), 1u) << "the hole opens into the cut";
    // The ring covers 8 - 1 = 7, and the cut at y = 1 halves it.
    EXPECT_NEAR(Area(piece), 3.5, 1e-4);
    EXPECT_FALSE(PointInPolygon(piece, {2, 1.2f}));
    EXPECT_FALSE(PointInPolygon(piece, {2, 0.8f}));
  }
  // The cut runs towards +x, so its left side is the upper half.
  EXPECT_GT(PathBounds(pieces[0]).Center().y, 1.0f);
  EXPECT_LT(PathBounds(pieces[1]).Center().y, 1.0f);
}

TEST(PolygonCut, CutBesideTheHoleKeepsItInItsPiece) {
  const Paths ring = {Rect(0, 0, 4, 2), Rect(0.5f, 0.5f, 1.5f, 1.5f)};
  const std::vector<Paths> pieces = CutAlongSegment(ring, {3, -1}, {3, 3});
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(pieces[0].size(), 2u);
  EXPECT_NEAR(Area(pieces[0]), 6.0 - 1.0, 1e-4);
  EXPECT_NEAR(Area(pieces[1]), 2.0, 1e-4);
}

TEST(PolygonCut, ConcaveOutlineCanFallIntoMorePieces) {
  const Paths u = {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}};
  const std::vector<Paths> pieces = CutAlongSegment(u, {-1, 2}, {4, 2});
  ASSERT_EQ(pieces.size(), 3u);
  // At y = 2 the cut takes a 1 x 1 tip off both arms of the U. Its whole area is 9 - 2 = 7, which
  // leaves 5 for the base.
  EXPECT_NEAR(Area(pieces[0]), 1.0, 1e-4);
  EXPECT_NEAR(Area(pieces[1]), 1.0, 1e-4);
  EXPECT_NEAR(Area(pieces[2]), 5.0, 1e-4);
}

TEST(PolygonCut, SegmentThatSeparatesNothingLeavesThePolygonAsIs) {
  const Paths plate = {Rect(0, 0, 3, 1.5f), Rect(1, 0.5f, 2, 1)};
  const struct {
    const char* what;
    Vec2 a, b;
  } cases[] = {
      {"misses it", {-2, -1}, {-1, 3}},
      {"stops inside", {-1, 0.25f}, {1.5f, 0.25f}},
      {"runs along an edge", {-1, 0}, {4, 0}},
      {"enters the hole only", {0.5f, -1}, {1.5f, 0.75f}},
      {"is a point", {1, 0.2f}, {1, 0.2f}},
  };
  for (const auto& c : cases) {
    const std::vector<Paths> pieces = CutAlongSegment(plate, c.a, c.b);
    ASSERT_EQ(pieces.size(), 1u) << c.what;
    // Exact equality also means the hole keeps the counter-clockwise winding it was given in.
    EXPECT_EQ(pieces[0], plate) << c.what;
  }
  EXPECT_TRUE(CutAlongSegment({}, {0, 0}, {1, 1}).empty());
}

}  // namespace
}  // namespace engine::geometry

#include "engine/geometry/ConvexDecompose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/geometry/GeometryShapes.h"
#include "engine/geometry/PathMath.h"

namespace engine::geometry {
namespace {

using testing::Circle;
using testing::Rect;

double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
  return Vec2::Distance(p, a + ab * t);
}

double BoundaryDistance(const Paths& paths, Vec2 p) {
  double best = INFINITY;
  for (const Path& ring : paths) {
    for (size_t i = 0; i < ring.size(); ++i) best = std::min(best, SegmentDistance(p, ring[i], ring[(i + 1) % ring.size()]));
  }
  return best;
}

// What Box2D 2.4 accepts as a polygon as given: at most 8 (here maxVertices) vertices, strictly
// convex and counter-clockwise, no two vertices it would weld, and not a sliver.
void ExpectPhysicsReady(const std::vector<Path>& pieces, int maxVertices, float minThickness, const std::string& name) {
  for (const Path& piece : pieces) {
    ASSERT_GE(piece.size(), 3u) << name;
    EXPECT_LE(piece.size(), static_cast<size_t>(maxVertices)) << name;
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
      const Vec2 a = piece[i], b = piece[(i + 1) % n], c = piece[(i + 2) % n];
      EXPECT_GT(Vec2::Cross(b - a, c - b), 0.0f) << name << ": corner at " << b.x << "," << b.y;
      for (size_t j = i + 1; j < n; ++j) EXPECT_GE(Vec2::Distance(piece[i], piece[j]), 0.005f) << name;
    }
    for (size_t i = 0; i < n; ++i) {
      const Vec2 a = piece[i], edge = (piece[(i + 1) % n] - a).Normalized();
      float widest = 0;
      for (const Vec2& p : piece) widest = std::max(widest, Vec2::Cross(edge, p - a));
      EXPECT_GE(widest, minThickness) << name;
    }
  }
}

// The pieces tile the area: every sample point well inside lies in exactly one piece, every point
// well outside in none, and the areas add up.
void ExpectTiles(const Paths& shape, const std::vector<Path>& pieces, double relativeArea, const std::string& name) {
  double sum = 0;
  for (const Path& piece : pieces) sum += SignedArea(piece);
  const double area = EvenOddArea(shape);
  EXPECT_NEAR(sum, area, relativeArea * area) << name;

  const Bounds b = PathBounds(shape);
  int checked = 0;
  for (float y = b.min.y - 0.05f; y <= b.max.y + 0.05f; y += 0.0371f) {
    for (float x = b.min.x - 0.05f; x <= b.max.x + 0.05f; x += 0.0293f) {
      const Vec2 p{x, y};
      if (BoundaryDistance(shape, p) < 0.01) continue;
      const auto owners = std::count_if(pieces.begin(), pieces.end(), [&](const Path& piece) { return PointInPolygon(piece, p); });
      ASSERT_EQ(owners, PointInPolygon(shape, p) ? 1 : 0) << name << " at " << x << "," << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100) << name;
}

struct Case {
  const char* name;
  Paths shape;
};

TEST(ConvexDecompose, PiecesAreValidBox2DPolygonsThatTileTheShape) {
  const Case cases[] = {
      {"plate with four holes", testing::PlateWithFourHoles()},
      {"L shape", testing::LShape()},
      {"square ring", testing::SquareRing()},
      {"ring of circles", {Circle({0, 0}, 1.0f, 48), Circle({0, 0}, 0.6f, 48)}},
  };
  for (const Case& c : cases) {
    const std::vector<Path> pieces = ConvexDecompose(c.shape);
    ASSERT_FALSE(pieces.empty()) << c.name;
    ExpectPhysicsReady(pieces, 8, 0.01f, c.name);
    ExpectTiles(c.shape, pieces, 1e-3, c.name);
  }
}

TEST(ConvexDecompose, MergesTrianglesIntoFewerPieces) {
  EXPECT_EQ(ConvexDecompose({Rect(0, 0, 3, 1.5f)}).size(), 1u);
  EXPECT_EQ(ConvexDecompose(testing::LShape()).size(), 2u);
  // A 32-gon triangulates into 30 triangles and needs at least 5 pieces of 8 corners.
  const std::vector<Path> disc = ConvexDecompose({Circle({0, 0}, 1.0f)});
  EXPECT_LE(disc.size(), 8u);
  ExpectPhysicsReady(disc, 8, 0.01f, "disc");
}

TEST(ConvexDecompose, RespectsASmallerVertexLimit) {
  const Paths plate = testing::PlateWithFourHoles();
  for (int limit : {3, 4, 5, 6, 7}) {
    const std::vector<Path> pieces = ConvexDecompose(plate, limit);
    ExpectPhysicsReady(pieces, limit, 0.01f, "limit " + std::to_string(limit));
    // With three or four corners some thin wedges at the round holes find no neighbour to join and go.
    if (limit >= 5) ExpectTiles(plate, pieces, 1e-3, "limit " + std::to_string(limit));
  }
}

TEST(ConvexDecompose, SliversAndCrowdedVerticesNeverReachThePhysics) {
  // Far thinner than the limit: nothing is left.
  EXPECT_TRUE(ConvexDecompose({Rect(0, 0, 3, 0.004f)}).empty());

  // A plate whose top edge is a fine zig-zag of points 0.002 apart, with a thin notch cut into it.
  Path jagged = {{0, 0}, {2, 0}, {2, 1}};
  for (int i = 1; i < 500; ++i) jagged.push_back({2 - i * 0.002f, 1 + ((i % 2) ? 0.0005f : 0.0f)});
  jagged.insert(jagged.end(), {{0.9f, 1}, {0.9f, 0.3f}, {0.903f, 1}, {0, 1}});
  const std::vector<Path> pieces = ConvexDecompose({jagged});
  ASSERT_FALSE(pieces.empty());
  ExpectPhysicsReady(pieces, 8, 0.01f, "jagged");
  double sum = 0;
  for (const Path& piece : pieces) sum += SignedArea(piece);
  EXPECT_NEAR(sum, 2.0, 0.01);
}

}  // namespace
}  // namespace engine::geometry

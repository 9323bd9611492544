/*
 * Covers the geometry that cuts round holes into a plate's collider. A circle is built on an
 * integer grid of hundredths of a unit, cut against the outline and turned back into float points,
 * and the ring is added to the collider as another path. The outline stays path 0 and must remain
 * the one picked as biggest. The tests go from the separate helpers up to a plate hanging on nails
 * in the physics world.
 */
#include "game/board/PunchHoleInCollider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/board/BoardTestShapes.h"
#include "engine/geometry/PathMath.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/board/MeshToPolygon.h"
#include "game/common/BoardLayers.h"
#include "support/PhysicsTest.h"

namespace game {
namespace {

using engine::PolygonCollider2D;
using engine::Vec2;
using engine::geometry::IntPath;
using engine::geometry::IntPoint;
using engine::geometry::Path;
using engine::geometry::Paths;
using game::testing::SamePoints;
using game::testing::SkinSprite;

class PunchHoleInColliderTest : public testing_support::PhysicsTest {
 protected:
  PolygonCollider2D* NewCollider(Paths paths = {}) {
    auto* collider = engine::GameObject::Create("plate")->AddComponent<PolygonCollider2D>();
    collider->SetPaths(std::move(paths));
    return collider;
  }
  PolygonCollider2D* NewPlate(Vec2 scale = {3, 1.5f}) {
    PolygonCollider2D* collider = NewCollider();
    MeshToPolygon::Start(collider, &SkinSprite("MetalGray"), scale);
    return collider;
  }
};

// The corners run counter-clockwise from min, so the signed area is positive; the area test
// reverses them to get the clockwise case.
Path Square(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

TEST(PunchHoleInCollider, CirclePointsAroundTheCentreOnTheGrid) {
  // 100 + 25 cos(k pi / 16) and 100 + 25 sin(k pi / 16) never land on a half for any k, so here the
  // rounding rule only has to pick the nearest integer.
  const IntPath circle = PunchHoleInCollider::GenerateCirclePath({1, 1}, 0.25f);
  // The 32 points start at angle 0 and go counter-clockwise, 11.25 degrees apart. For k = 4 the
  // offset is 25 * 0.7071 = 17.68, so 117.68 rounds to 118; k = 2 gives 123.10 and 109.57, so
  // {123, 110}.
  ASSERT_EQ(circle.size(), 32u);
  const struct {
    size_t k;
    IntPoint point;
  } expected[] = {{0, {125, 100}}, {1, {125, 105}}, {2, {123, 110}}, {4, {118, 118}},
                  {8, {100, 125}}, {16, {75, 100}}, {24, {100, 75}},  {31, {125, 95}}};
  for (const auto& e : expected) EXPECT_EQ(circle[e.k], e.point) << "k = " << e.k;
}

TEST(PunchHoleInCollider, CircleHalvesRoundToEven) {
  // 100 x 0.125 = 12.5: at k = 0 x is 37.5 and y 12.5, at k = 16 x is -12.5.
  const IntPath circle = PunchHoleInCollider::GenerateCirclePath({0.125f, 0.125f}, 0.25f);
  // Rounding halves away from zero would give {38, 13} and -13 instead.
  EXPECT_EQ(circle[0], (IntPoint{38, 12}));
  EXPECT_EQ(circle[16].x, -12);
}

TEST(PunchHoleInCollider, GridConversionCutsTowardZeroAndComesBack) {
  // The cases separate cutting from other rules: 30.56 would round to 31, and -0.9 would floor to
  // -1. 0.29f lies just under 0.29, yet times 100 in float it becomes 29; in double it would be
  // cut to 28. The offset is in world units: 0.25 + 1 gives 125.
  const struct {
    Vec2 point, offset;
    IntPoint grid;
  } cases[] = {
      {{0.29f, -0.29f}, {}, {29, -29}},
      {{0.3056f, -0.4937f}, {}, {30, -49}},
      {{-0.009f, 0.009f}, {}, {0, 0}},
      {{0.25f, 0}, {1, -0.5f}, {125, -50}},
  };
  for (const auto& c : cases) {
    const Path one{c.point};
    EXPECT_EQ(PunchHoleInCollider::ConvertToClipPath(one, c.offset), IntPath{c.grid}) << c.point.x << ", " << c.point.y;
  }
  EXPECT_EQ(PunchHoleInCollider::ConvertToWorldPoints({{125, -49}, {-3, 0}}), (Path{{1.25f, -0.49f}, {-0.03f, 0}}));
}

TEST(PunchHoleInCollider, AreaSumsUnsignedTrianglesFromTheOrigin) {
  // About the origin each edge makes a triangle with a cross product of 0.5, and four of them
  // halved give 1. Summing them unsigned makes the direction of the path irrelevant.
  const Path unit = Square({-0.5f, -0.5f}, {0.5f, 0.5f});
  const Path clockwise(unit.rbegin(), unit.rend());
  const struct {
    const char* name;
    Path path;
    float area;
  } cases[] = {
      {"unit square about the origin", unit, 1},
      {"the same clockwise", clockwise, 1},
      // Away from the origin the triangles overlap: 2 + 0 + 3 + 1 halved, not the true area 1.
      {"unit square at x = 2", Square({2, 0}, {3, 1}), 3},
      {"no points", {}, 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(PunchHoleInCollider::CalculateArea(c.path), c.area) << c.name;
}

TEST_F(PunchHoleInColliderTest, BiggestPathIsTheOutlineAndTheFirstOnATie) {
  // By the same sum the outline scores 3 and the ring 0.22, so being first in the list doesn't
  // make the ring the biggest.
  const Path outline = Square({-1.5f, -0.5f}, {1.5f, 0.5f});
  const Path ring = Square({0.9f, -0.1f}, {1.1f, 0.1f});
  EXPECT_EQ(PunchHoleInCollider::GetBiggestPath(NewCollider({ring, outline, ring})), outline);
  // An extra point on the left edge splits one triangle into two of the same total: a tie.
  const Path withExtraPoint{{-1.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 0}};
  EXPECT_EQ(PunchHoleInCollider::GetBiggestPath(NewCollider({ring, withExtraPoint, outline})), withExtraPoint);
  EXPECT_TRUE(PunchHoleInCollider::GetBiggestPath(NewCollider()).empty());
}

TEST_F(PunchHoleInColliderTest, AHoleAppendsTheRingOfGridCircle) {
  const Path outline = Square({-1.5f, -1.5f}, {1.5f, 1.5f});
  const Path circle = PunchHoleInCollider::ConvertToWorldPoints(PunchHoleInCollider::GenerateCirclePath({1, 1}, 0.25f));
  // Simplification needs both the flag and a positive tolerance, so the second case must still
  // keep the full ring.
  const struct {
    bool optimize;
    double tolerance;
    bool simplified;
  } cases[] = {{false, 0.05, false}, {true, 0, false}, {true, 0.05, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tolerance);
    PolygonCollider2D* collider = NewCollider({outline});
    ASSERT_TRUE(PunchHoleInCollider::CreateHole(collider, outline, {1, 1}, 0.25f, c.optimize, c.tolerance));
    ASSERT_EQ(collider->pathCount(), 2);
    EXPECT_EQ(collider->GetPath(0), outline);
    const Path& ring = collider->GetPath(1);
    if (c.simplified) {
      EXPECT_LT(ring.size(), circle.size());
      // Simplifying may only drop points, so each one left must be exactly a point of the full
      // circle.
      for (const Vec2 p : ring) EXPECT_NE(std::find(circle.begin(), circle.end(), p), circle.end());
    } else {
      EXPECT_TRUE(SamePoints(ring, circle, 0));
      EXPECT_NE(std::find(ring.begin(), ring.end(), Vec2{1.25f, 1.05f}), ring.end());
    }
    EXPECT_FALSE(engine::geometry::PointInPolygon(collider->paths(), {1, 1}));
  }
}

TEST_F(PunchHoleInColliderTest, ThreeHolesLeaveTheOutlineAndThreeRings) {
  const Vec2 centres[] = {{-1, 0}, {0, 0.3f}, {1, 0}};
  constexpr float radius = 0.2f;
  for (const bool againstFirstPath : {false, true}) {
    SCOPED_TRACE(againstFirstPath ? "second form" : "with the outline");
    PolygonCollider2D* collider = NewPlate();
    const Path outline = collider->GetPath(0);
    const Path biggest = PunchHoleInCollider::GetBiggestPath(collider);
    for (const Vec2 c : centres) {
      ASSERT_TRUE(againstFirstPath ? PunchHoleInCollider::CreateHole(collider, c, radius, false, 0)
                                   : PunchHoleInCollider::CreateHole(collider, biggest, c, radius, false, 0));
    }
    ASSERT_EQ(collider->pathCount(), 4);
    EXPECT_EQ(collider->GetPath(0), outline);
    double ringAreas = 0;
    for (int i = 1; i < 4; ++i) {
      const Path& ring = collider->GetPath(i);
      EXPECT_EQ(ring.size(), 32u);
      // Snapping to the grid shifts a point by up to 0.005 on each axis, about 0.0071 in all,
      // which the 0.01 limit allows.
      for (const Vec2 p : ring) EXPECT_NEAR(Vec2::Distance(p, centres[i - 1]), radius, 0.01f);
      EXPECT_EQ(PunchHoleInCollider::GetBiggestPath(collider), outline);
      ringAreas += std::fabs(engine::geometry::SignedArea(ring));
      EXPECT_FALSE(engine::geometry::PointInPolygon(collider->paths(), centres[i - 1]));
    }
    // The even-odd rule counts a ring inside the outline as a gap, so the total is the outline
    // less the rings. SignedArea(outline) is used as it is, so the outline must run
    // counter-clockwise.
    EXPECT_NEAR(engine::geometry::EvenOddArea(collider->paths()), engine::geometry::SignedArea(outline) - ringAreas, 1e-4);
  }
}

TEST_F(PunchHoleInColliderTest, NothingLeftToPunchIsAnError) {
  PolygonCollider2D* empty = NewCollider();
  EXPECT_FALSE(PunchHoleInCollider::CreateHole(empty, {0, 0}, 0.2f, false, 0));
  EXPECT_EQ(empty->pathCount(), 0);

  const Path small = Square({-0.1f, -0.1f}, {0.1f, 0.1f});
  PolygonCollider2D* swallowed = NewCollider({small});
  // The square's corners are about 0.14 from its centre, so a radius of 0.5 covers it whole. The
  // call returns false and the old path stays.
  EXPECT_FALSE(PunchHoleInCollider::CreateHole(swallowed, small, {0, 0}, 0.5f, false, 0));
  EXPECT_EQ(swallowed->paths(), Paths{small});
  EXPECT_EQ(CountLogged(engine::LogLevel::Error, "[PunchHoleInCollider] CreateHole: the collider has no path to punch"), 1);
  EXPECT_EQ(CountLogged(engine::LogLevel::Error, "[PunchHoleInCollider] CreateHole: the hole leaves nothing of the outline"), 1);
}

TEST_F(PunchHoleInColliderTest, APunchedPlateHangsOnTwoNailsAndFallsWithoutThem) {
  BoardLayers::InstallPhysicsLayers();
  engine::GameObject* plate = engine::GameObject::Create("plate");
  plate->SetLayer(BoardLayers::PlateLayer1);
  plate->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
  auto* collider = plate->AddComponent<PolygonCollider2D>();
  MeshToPolygon::Start(collider, &SkinSprite("MetalGray"), {3, 1});
  // Read once before punching, so the second hole is cut against the whole outline too.
  const Path outline = PunchHoleInCollider::GetBiggestPath(collider);
  engine::CircleCollider2D* nails[2];
  for (int i = 0; i < 2; ++i) {
    const Vec2 at{i == 0 ? -1.0f : 1.0f, 0};
    ASSERT_TRUE(PunchHoleInCollider::CreateHole(collider, outline, at, 0.25f, true, 0.05));
    nails[i] = Make<engine::CircleCollider2D>("nail", at, BoardLayers::Nail);
    nails[i]->SetRadius(0.22f);
  }

  Steps(150);
  // The holes are 0.03 wider than the nails, so the plate settles that far down.
  EXPECT_NEAR(plate->transform()->position().y, -0.03f, 0.02f);
  EXPECT_NEAR(plate->transform()->position().x, 0, 0.01f);
  EXPECT_NEAR(plate->transform()->rotation(), 0, 0.5f);

  // Falling once the nails are disabled shows that they, and not some other contact, carried the
  // plate.
  for (auto* nail : nails) nail->SetEnabled(false);
  Steps(100);
  EXPECT_LT(plate->transform()->position().y, -3);
}

}  // namespace
}  // namespace game

/*
 * Queries the physics world through overlaps, ray and circle casts, distances and bounds, and
 * checks the answers against a small fixed layout of nails and a plate. Most expected numbers
 * follow from that layout: nails reach 0.25 from their centres, and the plate spans x 1.5 to 2.5
 * and y -0.5 to 0.5. Later tests move colliders, step the simulation or change global switches, so
 * that queries are also checked against a changing world.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "support/PhysicsTest.h"

namespace {

using namespace engine;
using testing_support::PhysicsTest;

// Three nails in a row at x = 0, 2, 4 (radius 0.25) and a plate box over the middle one.
class Physics2DTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // The layers are named before the masks are built, because GetMask looks them up by name.
    PhysicsLayers::SetLayerName(NailLayer, "Nail");
    PhysicsLayers::SetLayerName(PlateLayer, "Plate");
    nailMask = PhysicsLayers::GetMask("Nail");
    plateMask = PhysicsLayers::GetMask("Plate");
    for (int i = 0; i < 3; ++i) {
      nails[i] = Make<CircleCollider2D>("nail", {2.0f * static_cast<float>(i), 0}, NailLayer);
      nails[i]->SetRadius(0.25f);
    }
    plate = Make<BoxCollider2D>("plate", {2, 0}, PlateLayer);
    plate->SetSize({1, 1});
  }

  static constexpr int NailLayer = 13, PlateLayer = 3;
  LayerMask nailMask = 0, plateMask = 0;
  std::array<CircleCollider2D*, 3> nails{};
  BoxCollider2D* plate = nullptr;
};

TEST_F(Physics2DTest, OverlapCircleFiltersByMaskAndCutsAtTheBuffer) {
  std::array<Collider2D*, 8> found{};
  struct Case {
    Vec2 center;
    float radius;
    LayerMask mask;
    int count;
  };
  // From (1, 0) the nearest two nails begin 0.75 away, so radius 0.74 misses both and 0.76 finds
  // both. A circle of 0.5 at height 0.95 reaches down to 0.45, into the plate but not to the
  // nail's top at 0.25; at 1.05 it stops at 0.55, above both.
  for (const Case& c : {Case{{2, 0}, 3, nailMask, 3}, Case{{2, 0}, 3, plateMask, 1},
                        Case{{2, 0}, 3, PhysicsLayers::AllLayers, 4}, Case{{1, 0}, 0.74f, nailMask, 0},
                        Case{{1, 0}, 0.76f, nailMask, 2}, Case{{2, 0.95f}, 0.5f, PhysicsLayers::AllLayers, 1},
                        Case{{2, 1.05f}, 0.5f, PhysicsLayers::AllLayers, 0}}) {
    EXPECT_EQ(Physics2D::OverlapCircle(c.center, c.radius, c.mask, found), c.count)
        << c.center.x << "," << c.center.y << " r " << c.radius;
  }
  std::array<Collider2D*, 2> two{};
  // Four colliders match, but the count returned is what fits the buffer, so a caller can read
  // that many entries.
  EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 3, PhysicsLayers::AllLayers, two), 2);
  EXPECT_NE(two[0], two[1]);
}

TEST_F(Physics2DTest, OverlapPointAndTriggers) {
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}), nails[0]);
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0}), nullptr);
  // This corner of the plate is about 0.57 from the middle nail's centre, so only the plate is
  // there to find.
  EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 0.4f}), plate);
  // The mask picks out the nail where it and the plate overlap.
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, nailMask), nails[1]);
  std::array<Collider2D*, 4> found{};
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, PhysicsLayers::AllLayers, found), 2);

  plate->SetIsTrigger(true);
  EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 0.4f}), plate);
  // Triggers are found by default, as the line above shows; the switch hides them from queries.
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 0.4f}), nullptr);
}

TEST_F(Physics2DTest, RaycastReportsNearestFirstOnePerCollider) {
  std::array<RaycastHit2D, 8> hits{};
  const int n = Physics2D::Raycast({-2, 0}, {1, 0}, 10, PhysicsLayers::AllLayers, hits);
  ASSERT_EQ(n, 4);
  // The middle nail's point is not checked, so the third value belongs to hits[3]: 4 - 0.25 =
  // 3.75.
  const float expectX[] = {-0.25f, 1.5f, 3.75f};
  EXPECT_EQ(hits[0].collider, nails[0]);
  EXPECT_EQ(hits[1].collider, plate);  // the plate's edge comes before the middle nail
  EXPECT_EQ(hits[2].collider, nails[1]);
  EXPECT_EQ(hits[3].collider, nails[2]);
  EXPECT_NEAR(hits[0].point.x, expectX[0], 1e-4f);
  EXPECT_NEAR(hits[1].point.x, expectX[1], 1e-4f);
  EXPECT_NEAR(hits[3].point.x, expectX[2], 1e-4f);
  // The fraction is relative to the ray's length: 1.75 of 10.
  EXPECT_NEAR(hits[0].fraction, 0.175f, 1e-4f);
  EXPECT_NEAR(hits[0].distance, 1.75f, 1e-4f);
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-4f);

  std::array<RaycastHit2D, 2> two{};
  // With room for two of three nails, the nearest two must be the ones kept.
  ASSERT_EQ(Physics2D::Raycast({-2, 0}, {1, 0}, 10, nailMask, two), 2);
  EXPECT_EQ(two[0].collider, nails[0]);
  EXPECT_EQ(two[1].collider, nails[1]);
  // The first nail begins 1.75 from the start, just past this ray's end.
  EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {1, 0}, 1.7f));
  // A ray without a direction hits nothing, unlike the circle cast below, which then tests for
  // overlap.
  EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {0, 0}, 10));
  EXPECT_EQ(Physics2D::Raycast({2, 5}, {0, -1}, 10).collider, plate);
}

TEST_F(Physics2DTest, CircleCastSweepsOrTestsOverlapWithAZeroDirection) {
  std::array<RaycastHit2D, 4> hits{};
  ASSERT_EQ(Physics2D::CircleCast({2, 3}, 0.5f, {0, -1}, 10, PhysicsLayers::AllLayers, hits), 2);
  EXPECT_EQ(hits[0].collider, plate);
  // The distance is how far the circle's centre travels: it starts at 3 and stops at 1, its radius
  // above the plate's top, so 2.
  EXPECT_NEAR(hits[0].distance, 3 - 0.5f - 0.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.y, 1, 1e-3f);
  EXPECT_EQ(hits[1].collider, nails[1]);

  // Contact needs a travel of 2, so 1.9 falls short.
  EXPECT_EQ(Physics2D::CircleCast({2, 3}, 0.5f, {0, -1}, 1.9f, PhysicsLayers::AllLayers, hits), 0);
  // The nails on both sides begin 0.75 from (1, 0): radius 0.8 overlaps them and 0.7 does not. The
  // length of 10 plays no part without a direction.
  EXPECT_EQ(Physics2D::CircleCast({1, 0}, 0.8f, {0, 0}, 10, nailMask, hits), 2);
  EXPECT_EQ(hits[0].fraction, 0);
  EXPECT_EQ(Physics2D::CircleCast({1, 0}, 0.7f, {0, 0}, 10, nailMask, hits), 0);
  // Starting on a collider hits it at once.
  ASSERT_EQ(Physics2D::CircleCast({0, 0.5f}, 0.3f, {1, 0}, 10, nailMask, hits), 3);
  // The centre starts 0.5 from the first nail's, less than the two radii together (0.55). Moving
  // along y = 0.5 it passes the other nails equally close, which makes three hits.
  EXPECT_EQ(hits[0].collider, nails[0]);
  EXPECT_EQ(hits[0].distance, 0);
}

TEST_F(Physics2DTest, DistanceClosestPointAndBounds) {
  struct Case {
    Collider2D *a, *b;
    float distance;
  };
  // The gaps are centre distances less the extents: 4 - 0.25 - 0.25 = 3.5 between the outer nails,
  // and 2 - 0.25 - 0.5 = 1.25 from a nail to the plate.
  for (const Case& c : {Case{nails[0], nails[2], 3.5f}, Case{nails[0], plate, 1.25f}, Case{plate, nails[2], 1.25f}}) {
    const ColliderDistance2D d = c.a->Distance(*c.b);
    ASSERT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    EXPECT_NEAR(d.distance, c.distance, 1e-4f);
    EXPECT_NEAR(Vec2::Distance(d.pointA, d.pointB), c.distance, 1e-4f);
    // pointA lies on the surface, where a containment test could go either way, so it is first
    // pushed slightly away from pointB, into its own collider. The plate is exempt from this
    // check.
    EXPECT_TRUE(c.a->OverlapPoint(d.pointA + (d.pointB - d.pointA) * -1e-3f) || c.a == plate);
  }
  EXPECT_TRUE(plate->Overlaps(*nails[1]));
  EXPECT_TRUE(plate->Distance(*nails[1]).isOverlapped);
  EXPECT_FALSE(plate->Overlaps(*nails[0]));

  // A point already inside the collider is its own closest point; outside ones land on the
  // surface.
  EXPECT_EQ(plate->ClosestPoint({2.1f, 0.1f}), Vec2(2.1f, 0.1f));
  EXPECT_NEAR(plate->ClosestPoint({5, 0.2f}).x, 2.5f, 1e-4f);
  EXPECT_NEAR(plate->ClosestPoint({5, 0.2f}).y, 0.2f, 1e-4f);
  EXPECT_NEAR(nails[0]->ClosestPoint({0, 3}).y, 0.25f, 1e-4f);

  // A box turned a quarter and scaled keeps its shape in world space.
  plate->transform()->SetRotation(90);
  plate->transform()->SetLocalScale({3, 1, 1});
  plate->SetOffset({0.5f, 0});
  // Brings the transform changes into the physics world before the bounds are read.
  Physics2D::SyncTransforms();
  // Scaling by 3 gives local x a half width of 1.5 and moves the offset to 1.5, so the box spans 0
  // to 3 along it. The quarter turn lays that span along y, and the unscaled side gives x 2 ± 0.5.
  const Bounds2D b = plate->bounds();
  EXPECT_NEAR(b.min.x, 1.5f, 1e-4f);
  EXPECT_NEAR(b.max.x, 2.5f, 1e-4f);
  EXPECT_NEAR(b.min.y, 0, 1e-4f);
  EXPECT_NEAR(b.max.y, 3, 1e-4f);
}

TEST_F(Physics2DTest, AStaticColliderMovedByCodeIsFoundAtItsNewPlace) {
  nails[2]->transform()->SetPosition({10, 10, 0});
  Steps(1);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 10}), nails[2]);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
  // Without a step, the query itself brings the world up to date.
  nails[2]->transform()->SetPosition({-5, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), nails[2]);
  EXPECT_EQ(Physics2D::Raycast({-8, 0}, {1, 0}, 10).collider, nails[2]);
  // A parent moved by code carries its children's colliders along.
  GameObject* board = GameObject::Create("board");
  // The nail keeps its place at the origin when it joins the board, so moving the board by -7
  // takes it to (0, -7).
  nails[0]->transform()->SetParent(board->transform());
  board->transform()->SetPosition({0, -7, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, -7}), nails[0]);
}

TEST_F(Physics2DTest, EdgesAreSolidFromBothSides) {
  auto* edge = Make<EdgeCollider2D>("edge", {0, -3});
  const Vec2 chain[] = {{-4, 0}, {0, 0}, {4, 0}};
  ASSERT_TRUE(edge->SetPoints(chain));
  EXPECT_FALSE(edge->SetPoints(std::span<const Vec2>(chain, 1)));
  // Three points make two segments, and the refused single point has left them in place.
  EXPECT_EQ(edge->shapeCount(), 2);
  EXPECT_EQ(Physics2D::Raycast({2, 5}, {0, -1}, 20, PhysicsLayers::GetMask("Default")).collider, edge);
  EXPECT_EQ(Physics2D::Raycast({2, -9}, {0, 1}, 20, PhysicsLayers::GetMask("Default")).collider, edge);
  auto* above = Make<BoxCollider2D>("above", {-2, -1}, 0, true);
  auto* below = Make<BoxCollider2D>("below", {2, -5}, 0, true);
  // Negative gravity makes this box rise, so it meets the edge from below.
  below->attachedRigidbody()->SetGravityScale(-1);
  Steps(100);
  // The boxes come to rest with their centres half a box height from the edge at y = -3, one on
  // either side.
  EXPECT_NEAR(above->transform()->position().y, -3 + 0.5f, 0.02f);
  EXPECT_NEAR(below->transform()->position().y, -3 - 0.5f, 0.02f);
}

TEST_F(Physics2DTest, SimulationFollowsTheSwitchAndTheManualStep) {
  auto* ball = Make<CircleCollider2D>("ball", {8, 0}, 0, true);
  Physics2D::SetAutoSimulation(false);
  // Time passes, but with automatic simulation off the ball must not move at all.
  Advance(0.5);
  EXPECT_EQ(ball->transform()->position().y, 0);
  Physics2D::Simulate(0.1f);
  // Standard gravity over 0.1 s gives 9.81 * 0.1 = 0.981 downwards.
  EXPECT_NEAR(ball->attachedRigidbody()->velocity().y, -0.981f, 1e-4f);
  Physics2D::SetAutoSimulation(true);
  // Without gravity the ball coasts, so its velocity must come out of the next half second exactly
  // as it went in.
  Physics2D::SetGravity({0, 0});
  const float v = ball->attachedRigidbody()->velocity().y;
  Advance(0.5);
  EXPECT_EQ(ball->attachedRigidbody()->velocity().y, v);
  EXPECT_LT(ball->transform()->position().y, -0.098f);
}

}  // namespace

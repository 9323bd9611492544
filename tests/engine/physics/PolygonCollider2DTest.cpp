#include "engine/physics/PolygonCollider2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "support/PhysicsTest.h"

namespace {

using namespace engine;
using testing_support::PhysicsTest;

using PolygonCollider2DTest = PhysicsTest;

geometry::Path Ring(Vec2 center, float radius, int points = 32) {
  geometry::Path ring;
  for (int i = 0; i < points; ++i) {
    const float a = 2 * math::Pi * static_cast<float>(i) / static_cast<float>(points);
    ring.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return ring;
}

geometry::Path Rect(Vec2 half) { return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}}; }

float RingArea(float radius, int points = 32) {
  return 0.5f * static_cast<float>(points) * radius * radius * std::sin(2 * math::Pi / static_cast<float>(points));
}

// A 3 x 1 plate with holes of radius 0.25 at x = -1 and x = 1.
PolygonCollider2D* MakePlate(GameObject* go) {
  auto* plate = go->AddComponent<PolygonCollider2D>();
  plate->SetPathCount(3);
  plate->SetPath(0, Rect({1.5f, 0.5f}));
  plate->SetPath(1, Ring({-1, 0}, 0.25f));
  plate->SetPath(2, Ring({1, 0}, 0.25f));
  return plate;
}

TEST_F(PolygonCollider2DTest, PathsComposeEvenOddIntoConvexPieces) {
  GameObject* go = GameObject::Create("plate");
  go->transform()->SetPosition({2, 1, 0});
  go->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  PolygonCollider2D* plate = MakePlate(go);
  ASSERT_EQ(plate->pathCount(), 3);
  EXPECT_EQ(plate->GetPath(1).size(), 32u);
  ASSERT_FALSE(plate->pieces().empty());
  for (const auto& piece : plate->pieces()) EXPECT_LE(piece.size(), 8u);
  EXPECT_EQ(plate->shapeCount(), static_cast<int>(plate->pieces().size()));

  EXPECT_NEAR(plate->attachedRigidbody()->mass(), 3 - 2 * RingArea(0.25f), 1e-3f);
  EXPECT_FALSE(plate->OverlapPoint({1, 1}));   // in a hole
  EXPECT_TRUE(plate->OverlapPoint({1.7f, 1}));  // on the ring between the holes
  EXPECT_TRUE(plate->OverlapPoint({3.3f, 1}));  // beside a hole
  const Bounds2D b = plate->bounds();
  EXPECT_NEAR(b.min.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.max.y, 1.5f, 1e-4f);
  // From a hole's centre the rim is nearest where a side of the 32-gon is.
  EXPECT_NEAR(Vec2::Distance(plate->ClosestPoint({3, 1}), {3, 1}), 0.25f * std::cos(math::Pi / 32), 1e-3f);

  plate->SetPathCount(1);
  EXPECT_NEAR(plate->attachedRigidbody()->mass(), 3, 1e-3f);
  EXPECT_TRUE(plate->OverlapPoint({1, 1}));
  // Scale is part of the shape.
  go->transform()->SetLocalScale({2, 1, 1});
  Physics2D::SyncTransforms();
  EXPECT_NEAR(plate->bounds().size().x, 6, 1e-4f);
  EXPECT_NEAR(plate->attachedRigidbody()->mass(), 6, 1e-3f);
  plate->SetPathCount(0);
  EXPECT_EQ(plate->shapeCount(), 0);
}

// The central mechanic: a plate hangs on nails through its holes purely by contact.
TEST_F(PolygonCollider2DTest, APlateHangsOnItsNailsAndFallsWhenNoneIsLeft) {
  GameObject* go = GameObject::Create("plate");
  go->AddComponent<Rigidbody2D>();
  PolygonCollider2D* plate = MakePlate(go);
  CircleCollider2D* nails[2];
  for (int i = 0; i < 2; ++i) {
    nails[i] = Make<CircleCollider2D>("nail", {i == 0 ? -1.0f : 1.0f, 0});
    nails[i]->SetRadius(0.22f);
  }

  Steps(150);
  EXPECT_NEAR(go->transform()->position().y, -0.03f, 0.02f);
  EXPECT_NEAR(go->transform()->position().x, 0, 0.01f);
  EXPECT_NEAR(go->transform()->rotation(), 0, 0.5f);

  nails[1]->transform()->SetPosition({6, 4, 0});
  float widest = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    widest = std::max(widest, std::fabs(go->transform()->rotation()));
  }
  EXPECT_GT(widest, 45);
  // Still on the first nail: that hole's centre stays within the play of the hole.
  const Vec2 hole = go->transform()->TransformPoint({-1, 0, 0}).xy();
  EXPECT_LT(Vec2::Distance(hole, {-1, 0}), 0.05f);
  EXPECT_TRUE(plate->Distance(*nails[0]).isValid);
  EXPECT_FALSE(plate->Overlaps(*nails[0]));

  nails[0]->transform()->SetPosition({-6, 4, 0});
  Steps(150);
  EXPECT_LT(go->transform()->position().y, -5);
}

}  // namespace

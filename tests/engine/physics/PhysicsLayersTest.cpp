#include "engine/physics/PhysicsLayers.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/PhysicsTest.h"

namespace {

using namespace engine;
using testing_support::PhysicsTest;

using PhysicsLayersTest = PhysicsTest;

TEST_F(PhysicsLayersTest, NamesAndNumbers) {
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case& c : {Case{"Default", 0}, Case{"Table", 1}, Case{"NailHole", 2}, Case{"PlateLayer1", 3},
                        Case{"PlateLayer7", 9}, Case{"PlateLayer10", 12}, Case{"Nail", 13}, Case{"Obstacle", 14},
                        Case{"UI", 15}}) {
    EXPECT_EQ(PhysicsLayers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(PhysicsLayers::LayerToName(c.layer), c.name);
  }
  EXPECT_EQ(PhysicsLayers::NameToLayer("PlateLayer11"), -1);
  EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);
  EXPECT_EQ(PhysicsLayers::LayerToName(31), "");
  EXPECT_EQ(PhysicsLayers::PlateLayer(10), PhysicsLayers::PlateLayer10);

  EXPECT_EQ(PhysicsLayers::GetMask("Nail", "PlateLayer1"), (1u << 13) | (1u << 3));
  EXPECT_EQ(PhysicsLayers::GetMask("Nail", "Nope"), 1u << 13);
  EXPECT_EQ(CountLogged(LogLevel::Warning, "Physics layer 'Nope' does not exist; left out of the mask"), 1);
}

TEST_F(PhysicsLayersTest, TheBoardMatrix) {
  for (int a = 0; a < PhysicsLayers::Count; ++a) {
    for (int b = 0; b < PhysicsLayers::Count; ++b) ASSERT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(a, b));
  }
  PhysicsLayers::SetupBoardCollisionMatrix();
  const int p1 = PhysicsLayers::PlateLayer(1), p2 = PhysicsLayers::PlateLayer(2), p10 = PhysicsLayers::PlateLayer10;
  struct Case {
    int a, b;
    bool ignored;
  };
  for (const Case& c : {Case{p1, p1, false}, Case{p10, p10, false}, Case{p1, p2, true}, Case{p1, p10, true},
                        Case{p1, PhysicsLayers::Nail, false}, Case{p10, PhysicsLayers::Nail, false},
                        Case{p1, PhysicsLayers::Obstacle, false}, Case{p1, PhysicsLayers::Default, false},
                        Case{p1, PhysicsLayers::Table, true}, Case{p1, PhysicsLayers::NailHole, true},
                        Case{PhysicsLayers::UI, PhysicsLayers::Default, true}, Case{PhysicsLayers::UI, PhysicsLayers::UI, true},
                        Case{PhysicsLayers::Nail, PhysicsLayers::Nail, true}, Case{PhysicsLayers::Default, PhysicsLayers::Default, false},
                        Case{PhysicsLayers::Obstacle, PhysicsLayers::Default, false}}) {
    EXPECT_EQ(PhysicsLayers::GetIgnoreLayerCollision(c.a, c.b), c.ignored) << c.a << " vs " << c.b;
    EXPECT_EQ(PhysicsLayers::GetIgnoreLayerCollision(c.b, c.a), c.ignored) << c.b << " vs " << c.a;
  }
  PhysicsLayers::Reset();
  EXPECT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(p1, p2));
}

// A plate dropped onto a resting one either lands on it or falls through.
TEST_F(PhysicsLayersTest, PlatesMeetOnlyTheirOwnLayerAndNails) {
  PhysicsLayers::SetupBoardCollisionMatrix();
  const int p1 = PhysicsLayers::PlateLayer(1), p2 = PhysicsLayers::PlateLayer(2);
  struct Case {
    int falling, below;
    bool lands;
  };
  for (const Case& c : {Case{p1, p1, true}, Case{p1, p2, false}, Case{p2, PhysicsLayers::Nail, true},
                        Case{p1, PhysicsLayers::Table, false}}) {
    auto* below = Make<BoxCollider2D>("below", {0, 0}, c.below);
    below->SetSize({4, 0.5f});
    auto* plate = Make<BoxCollider2D>("plate", {0, 1}, c.falling, true);
    plate->SetSize({2, 0.5f});
    Steps(100);
    const float y = plate->transform()->position().y;
    if (c.lands) {
      EXPECT_NEAR(y, 0.5f, 0.03f) << c.falling << " on " << c.below;
    } else {
      EXPECT_LT(y, -2) << c.falling << " on " << c.below;
    }
    Object::DestroyImmediate(below->gameObject());
    Object::DestroyImmediate(plate->gameObject());
  }
}

TEST_F(PhysicsLayersTest, ChangingLayersTakesEffectOnTheNextStep) {
  PhysicsLayers::SetupBoardCollisionMatrix();
  const int p1 = PhysicsLayers::PlateLayer(1), p2 = PhysicsLayers::PlateLayer(2);
  auto* below = Make<BoxCollider2D>("below", {0, 0}, p1);
  below->SetSize({4, 0.5f});
  auto* plate = Make<BoxCollider2D>("plate", {0, 0.5f}, p1, true);
  plate->SetSize({2, 0.5f});
  Steps(100);  // long enough to fall asleep on it
  ASSERT_NEAR(plate->transform()->position().y, 0.5f, 0.03f);
  ASSERT_FALSE(plate->attachedRigidbody()->IsAwake());
  plate->gameObject()->SetLayer(p2);
  Steps(50);
  EXPECT_LT(plate->transform()->position().y, -2);

  // And the matrix itself: the plate is stopped again once its layer meets the one below.
  auto* floor = Make<BoxCollider2D>("floor", {0, -10}, p1);
  floor->SetSize({4, 0.5f});
  Steps(1);
  PhysicsLayers::IgnoreLayerCollision(p1, p2, false);
  Steps(200);
  EXPECT_NEAR(plate->transform()->position().y, -9.5f, 0.03f);
}

}  // namespace

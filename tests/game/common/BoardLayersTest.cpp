/*
 * Checks the layer tables that decide which board objects collide and in which order they are
 * drawn. BoardLayers::InstallPhysicsLayers writes the names and the collision matrix into the
 * global physics settings, and the fixture does this before each of its tests, since a physics
 * reset wipes the names. The matrix is checked twice, first as plain table entries and then by
 * dropping real bodies. Sorting layers and plate colours need no physics, so those tests do
 * without the fixture.
 */
#include "game/common/BoardLayers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "support/PhysicsTest.h"

namespace game {
namespace {

using engine::PhysicsLayers;

class BoardLayersTest : public testing_support::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    BoardLayers::InstallPhysicsLayers();
  }
};

TEST_F(BoardLayersTest, NamesAndNumbers) {
  struct Case {
    const char* name;
    int layer;
  };
  // Plate layer k has number k + 2: PlateLayer1 is 3, PlateLayer7 is 9 and PlateLayer10 is 12,
  // directly followed by Nail at 13.
  for (const Case& c : {Case{"Default", 0}, Case{"Table", 1}, Case{"NailHole", 2}, Case{"PlateLayer1", 3},
                        Case{"PlateLayer7", 9}, Case{"PlateLayer10", 12}, Case{"Nail", 13}, Case{"Obstacle", 14},
                        Case{"UI", 15}}) {
    EXPECT_EQ(PhysicsLayers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(PhysicsLayers::LayerToName(c.layer), c.name);
  }
  // An unknown name gives -1 and a number without a name gives an empty string, so callers must
  // check before shifting by the result.
  EXPECT_EQ(PhysicsLayers::NameToLayer("PlateLayer11"), -1);
  EXPECT_EQ(PhysicsLayers::LayerToName(16), "");
  EXPECT_EQ(BoardLayers::PlateLayer(10), BoardLayers::PlateLayer10);
  EXPECT_TRUE(BoardLayers::IsPlateLayer(BoardLayers::PlateLayer(4)));
  EXPECT_FALSE(BoardLayers::IsPlateLayer(BoardLayers::Nail));
  // A mask has one bit for each named layer: bit 13 and bit 3 make 8192 + 8 = 8200.
  EXPECT_EQ(PhysicsLayers::GetMask("Nail", "PlateLayer1"), (1u << 13) | (1u << 3));

  // Resetting the physics forgets them until they are installed again.
  engine::Physics2D::Reset();
  EXPECT_EQ(PhysicsLayers::NameToLayer("Nail"), -1);
  BoardLayers::InstallPhysicsLayers();
  EXPECT_EQ(PhysicsLayers::NameToLayer("Nail"), BoardLayers::Nail);
}

TEST_F(BoardLayersTest, TheBoardMatrix) {
  const int p1 = BoardLayers::PlateLayer(1), p2 = BoardLayers::PlateLayer(2), p10 = BoardLayers::PlateLayer10;
  struct Case {
    int a, b;
    bool ignored;
  };
  // The third value is true when the pair is ignored, not when it collides. Plates meet their own
  // layer, nails, obstacles and the default layer; nails do not even meet each other.
  for (const Case& c : {Case{p1, p1, false}, Case{p10, p10, false}, Case{p1, p2, true}, Case{p1, p10, true},
                        Case{p1, BoardLayers::Nail, false}, Case{p10, BoardLayers::Nail, false},
                        Case{p1, BoardLayers::Obstacle, false}, Case{p1, BoardLayers::Default, false},
                        Case{p1, BoardLayers::Table, true}, Case{p1, BoardLayers::NailHole, true},
                        Case{BoardLayers::UI, BoardLayers::Default, true}, Case{BoardLayers::UI, BoardLayers::UI, true},
                        Case{BoardLayers::Nail, BoardLayers::Nail, true},
                        Case{BoardLayers::Nail, BoardLayers::NailHole, true},
                        Case{BoardLayers::Nail, BoardLayers::Table, true},
                        Case{BoardLayers::Default, BoardLayers::Default, false},
                        Case{BoardLayers::Obstacle, BoardLayers::Default, false}}) {
    // Asked in both orders, because a pair must give the same answer whichever layer comes first.
    EXPECT_EQ(PhysicsLayers::GetIgnoreLayerCollision(c.a, c.b), c.ignored) << c.a << " vs " << c.b;
    EXPECT_EQ(PhysicsLayers::GetIgnoreLayerCollision(c.b, c.a), c.ignored) << c.b << " vs " << c.a;
  }
}

// A plate dropped onto a resting one either lands on it or falls through.
TEST_F(BoardLayersTest, PlatesMeetOnlyTheirOwnLayerAndNails) {
  const int p1 = BoardLayers::PlateLayer(1), p2 = BoardLayers::PlateLayer(2);
  struct Case {
    int falling, below;
    bool lands;
  };
  for (const Case& c : {Case{p1, p1, true}, Case{p1, p2, false}, Case{p2, BoardLayers::Nail, true},
                        Case{p1, BoardLayers::Table, false}}) {
    // This body has no dynamic flag and stays put, while the plate above it gets one and falls
    // from y = 1.
    auto* below = Make<engine::BoxCollider2D>("below", {0, 0}, c.below);
    below->SetSize({4, 0.5f});
    auto* plate = Make<engine::BoxCollider2D>("plate", {0, 1}, c.falling, true);
    plate->SetSize({2, 0.5f});
    Steps(100);
    const float y = plate->transform()->position().y;
    if (c.lands) {
      // Both boxes are 0.5 high, so a plate at rest has its centre at 0.25 + 0.25 = 0.5. One that
      // passes through is far below -2 after the 100 steps.
      EXPECT_NEAR(y, 0.5f, 0.03f) << c.falling << " on " << c.below;
    } else {
      EXPECT_LT(y, -2) << c.falling << " on " << c.below;
    }
    // The next case builds at the same spot, so both bodies must be gone at once or its plate
    // would meet leftovers.
    engine::Object::DestroyImmediate(below->gameObject());
    engine::Object::DestroyImmediate(plate->gameObject());
  }
}

TEST(BoardLayers, SortingLayersRunFromTheTableUpThroughThePlatesToTheScrews) {
  const std::vector<std::string> layers = BoardLayers::SortingLayers();
  ASSERT_EQ(layers.size(), 15u);
  EXPECT_EQ(layers.front(), "Default");
  EXPECT_EQ(layers[1], "Table");
  EXPECT_EQ(layers[2], "NailHole") << "a resting saw lies over the holes, under the plates";
  // Up to Nail at 13 the positions equal the physics layer numbers. After that they part: Obstacle
  // is not in this list, so UI is at 14 here but is physics layer 15.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(layers[static_cast<size_t>(k + 2)], "PlateLayer" + std::to_string(k));
  EXPECT_EQ(layers[13], "Nail");
  EXPECT_EQ(layers.back(), "UI");
}

TEST(BoardLayers, HigherPlateLayersReadLighterAndCastLongerSofterShadows) {
  const engine::WoodLook first = BoardLayers::PlateWood(1);
  EXPECT_FLOAT_EQ(first.lightness, 0.7f);
  // Starts at 2 because each layer is compared with the one below. Lightness rises from 0.7 at
  // each step and may not pass 1.
  for (int k = 2; k <= 10; ++k) {
    const engine::WoodLook lower = BoardLayers::PlateWood(k - 1), look = BoardLayers::PlateWood(k);
    EXPECT_GT(look.lightness, lower.lightness) << k;
    EXPECT_GT(look.shadowOffset, lower.shadowOffset) << k;
    EXPECT_GT(look.shadowSoftness, lower.shadowSoftness) << k;
    EXPECT_LE(look.lightness, 1.0f) << k;
  }
  // Layers run from 1 to 10, and a number just outside ends the process. EXPECT_DEATH runs the
  // call in a child process and matches the text of the failed check, so rewording that condition
  // breaks these lines.
  EXPECT_DEATH(BoardLayers::PlateWood(0), "k >= 1");
  EXPECT_DEATH(BoardLayers::PlateWood(11), "k <= GameConstant::PlateLayerCount");
}

}  // namespace
}  // namespace game

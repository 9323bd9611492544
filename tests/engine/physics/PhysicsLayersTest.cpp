/*
 * Exercises the static layer table: the names given to layers, the masks built from names, and the
 * matrix of layer pairs that ignore each other. The first three tests check the table by itself;
 * the last one runs the simulation to see that a new layer on an object and a new matrix entry
 * both reach bodies that already exist. Names and ignored pairs are shared state that lasts until
 * Reset, so the matrix test first asserts that it starts with nothing ignored.
 */
#include "engine/physics/PhysicsLayers.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/PhysicsTest.h"

namespace {

using namespace engine;
using testing_support::PhysicsTest;

using PhysicsLayersTest = PhysicsTest;

TEST_F(PhysicsLayersTest, NamesAreTheUsersAndResetKeepsOnlyDefault) {
  EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), PhysicsLayers::Default);
  EXPECT_EQ(PhysicsLayers::LayerToName(0), "Default");
  EXPECT_EQ(PhysicsLayers::NameToLayer("Water"), -1);
  EXPECT_EQ(PhysicsLayers::LayerToName(7), "");

  PhysicsLayers::SetLayerName(7, "Water");
  PhysicsLayers::SetLayerName(31, "Sky");
  EXPECT_EQ(PhysicsLayers::NameToLayer("Water"), 7);
  EXPECT_EQ(PhysicsLayers::LayerToName(31), "Sky");
  EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);
  // Reading a name outside 0 to 31 is answered like an unnamed layer, whereas SetLayerName aborts
  // on 32.
  EXPECT_EQ(PhysicsLayers::LayerToName(-1), "");
  EXPECT_EQ(PhysicsLayers::LayerToName(32), "");
  // Renaming a layer frees its old name.
  PhysicsLayers::SetLayerName(7, "Lake");
  EXPECT_EQ(PhysicsLayers::NameToLayer("Water"), -1);
  EXPECT_EQ(PhysicsLayers::NameToLayer("Lake"), 7);

  // Layer n gives bit n, so Lake adds 128 and Default adds 1. The literals are unsigned because
  // Sky needs bit 31, the sign bit of an int.
  EXPECT_EQ(PhysicsLayers::GetMask("Lake", "Sky", "Default"), (1u << 7) | (1u << 31) | 1u);
  EXPECT_EQ(PhysicsLayers::GetMask("Lake", "Nope"), 1u << 7);
  EXPECT_EQ(CountLogged(LogLevel::Warning, "Physics layer 'Nope' does not exist; left out of the mask"), 1);

  // Ignored just before Reset so that the last expectation shows the matrix is cleared along with
  // the names.
  PhysicsLayers::IgnoreLayerCollision(7, 31);
  PhysicsLayers::Reset();
  EXPECT_EQ(PhysicsLayers::NameToLayer("Lake"), -1);
  EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
  EXPECT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(7, 31));
}

TEST_F(PhysicsLayersTest, SharingANameOrRenamingDefaultIsAProgrammingError) {
  PhysicsLayers::SetLayerName(4, "Water");
  // Each death statement runs in a child process, so this table keeps only the name set above. The
  // strings are matched against the dying process's error output, so rewording the asserted
  // conditions breaks the test.
  EXPECT_DEATH(PhysicsLayers::SetLayerName(5, "Water"), "NameToLayer");
  EXPECT_DEATH(PhysicsLayers::SetLayerName(0, "Ground"), "layer > Default");
  EXPECT_DEATH(PhysicsLayers::SetLayerName(32, "Beyond"), "layer < Count");
}

TEST_F(PhysicsLayersTest, TheMatrixIsSymmetricAndEachLayerKnowsWhatItTouches) {
  for (int a = 0; a < PhysicsLayers::Count; ++a) {
    ASSERT_EQ(PhysicsLayers::GetCollisionMask(a), PhysicsLayers::AllLayers) << a;
  }
  const uint64_t before = PhysicsLayers::Revision();
  PhysicsLayers::IgnoreLayerCollision(3, 9);
  // A layer may ignore itself; this clears bit 5 in its own mask and must leave the masks of other
  // layers alone.
  PhysicsLayers::IgnoreLayerCollision(5, 5);
  EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(3, 9));
  EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(9, 3));
  EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(5, 5));
  EXPECT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(3, 5));
  EXPECT_EQ(PhysicsLayers::GetCollisionMask(3), PhysicsLayers::AllLayers & ~(1u << 9));
  EXPECT_EQ(PhysicsLayers::GetCollisionMask(5), PhysicsLayers::AllLayers & ~(1u << 5));
  EXPECT_GT(PhysicsLayers::Revision(), before);
  // Setting what is already set is no change.
  const uint64_t settled = PhysicsLayers::Revision();
  // The swapped arguments name the same pair, so the revision must stay put.
  PhysicsLayers::IgnoreLayerCollision(9, 3);
  EXPECT_EQ(PhysicsLayers::Revision(), settled);
  PhysicsLayers::IgnoreLayerCollision(3, 9, false);
  EXPECT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(9, 3));
}

// A box dropped onto a resting one lands on it, or falls through once their layers ignore each other;
// a change to either side takes effect on the next step.
TEST_F(PhysicsLayersTest, ChangingLayersTakesEffectOnTheNextStep) {
  constexpr int Lower = 3, Upper = 4;
  PhysicsLayers::IgnoreLayerCollision(Lower, Upper);
  // Both boxes start on Lower, which still collides with itself, so the ignored pair has no effect
  // until the upper box changes layer. Each is 0.5 high, so they touch when their centres are 0.25
  // + 0.25 = 0.5 apart.
  auto* below = Make<BoxCollider2D>("below", {0, 0}, Lower);
  below->SetSize({4, 0.5f});
  auto* box = Make<BoxCollider2D>("box", {0, 0.5f}, Lower, true);
  box->SetSize({2, 0.5f});
  Steps(100);  // long enough to fall asleep on it
  ASSERT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
  // A sleeping body is the harder case: unless the layer change wakes it, it would hang at 0.5.
  // Awake, it falls about 5 in the 50 steps, to near -4.5.
  ASSERT_FALSE(box->attachedRigidbody()->IsAwake());
  box->gameObject()->SetLayer(Upper);
  Steps(50);
  EXPECT_LT(box->transform()->position().y, -2);

  // And the matrix itself: the box is stopped again once its layer meets the one below.
  auto* floor = Make<BoxCollider2D>("floor", {0, -10}, Lower);
  floor->SetSize({4, 0.5f});
  // One step with the pair still ignored puts the floor into the world first, so the matrix change
  // has to reach an existing shape. The box then rests at -10 + 0.25 + 0.25 = -9.5.
  Steps(1);
  PhysicsLayers::IgnoreLayerCollision(Lower, Upper, false);
  Steps(200);
  EXPECT_NEAR(box->transform()->position().y, -9.5f, 0.03f);
}

}  // namespace

/*
 * Drives collisions into the plate's hit sound, first as hand-made events and then through real
 * physics. A hit is heard only when about a second has passed since the recorded start and the
 * impact is fast enough.
 */
#include "game/board/PlateHitSoundPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/Lifecycle.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/board/BoardTest.h"

namespace game {
namespace {

using engine::Vec2;

using PlateHitSoundPlayerTest = testing_support::BoardTest;

TEST_F(PlateHitSoundPlayerTest, SilentInTheFirstSecondAndForSoftHits) {
  auto* player = engine::GameObject::Create("plate")->AddComponent<PlateHitSoundPlayer>();
  EXPECT_EQ(player->startTime, -1);
  const auto hit = [&](Vec2 relativeVelocity) {
    engine::Collision2D collision;
    collision.relativeVelocity = relativeVelocity;
    engine::Lifecycle::SendCollisionEnter2D(*player->gameObject(), collision);
  };
  Frame();
  ASSERT_GE(player->startTime, 0);
  hit({0, -8});
  Advance(0.9);
  hit({0, -8});
  EXPECT_EQ(hitSounds(), 0);

  Advance(0.2);
  // The first two have a speed of exactly 2.5, which is still silent; {2, -1.6} below has about
  // 2.56 and knocks. The length of the vector counts, not one axis.
  for (Vec2 soft : {Vec2{0, -2.5f}, Vec2{1.5f, 2}, Vec2{0.1f, 0}}) hit(soft);
  EXPECT_EQ(hitSounds(), 0);
  hit({2, -1.6f});
  EXPECT_EQ(hitSounds(), 1);
}

TEST_F(PlateHitSoundPlayerTest, APlateDroppedOnAShelfKnocks) {
  auto* shelf = Make<engine::BoxCollider2D>("shelf", {0, -2});
  shelf->SetSize({6, 0.5f});
  auto* plate = Make<engine::BoxCollider2D>("plate", {0, 0}, 0, true);
  plate->gameObject()->AddComponent<PlateHitSoundPlayer>();
  Frame();
  Advance(1.2);
  EXPECT_EQ(hitSounds(), 0);  // hit the shelf inside the first second at about 6 units a second
  // Lifting the plate back repeats the same fall, now past the quiet first second.
  plate->transform()->SetPosition({0, 0, 0});
  Advance(1.2);
  EXPECT_EQ(hitSounds(), 1);
}

}  // namespace
}  // namespace game

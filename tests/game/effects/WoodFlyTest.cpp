/*
 * Checks that starting a flight while another is running replaces it: the new targets apply, the
 * old callback stays silent and the new one runs once.
 */
#include "game/effects/WoodFly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using WoodFlyTest = testing_support::EngineTest;

TEST_F(WoodFlyTest, ASecondFlyToReplacesTheFlightAndOnlyItsCallbackRuns) {
  WoodFly* fly = engine::GameObject::Create("piece")->AddComponent<WoodFly>();
  int first = 0, second = 0;
  fly->FlyTo({3, 0}, {0, 10, 0}, [&] { ++first; });
  Advance(0.1);
  const engine::Vec3 midway = fly->transform()->position();
  EXPECT_GT(midway.x, 0);
  fly->FlyTo({-3, 0}, {5, -5, 2}, [&] { ++second; });
  EXPECT_EQ(fly->finalPosition, engine::Vec2(5, -5));
  Advance(6);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(fly->IsFlying());
  // The target was given with z = 2, but only its x and y are used.
  EXPECT_EQ(fly->transform()->position(), engine::Vec3(5, -5, 0));
}

}  // namespace
}  // namespace game

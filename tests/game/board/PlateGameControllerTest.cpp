/*
 * Checks two parts of the board controller: its static instance, which exists only as long as the
 * component does, and the unlocking of holes, which takes them one at a time from the front of a
 * list. Both tests put the controller on a newly created object.
 */
#include "game/board/PlateGameController.h"

#include <gtest/gtest.h>

#include "content/BoardTemplates.h"
#include "game/board/BoardTest.h"
#include "game/economy/SaveController.h"
#include "game/board/LockedHole.h"
#include "game/common/GameConstant.h"
#include "game/common/EventSystemServiceStatic.h"

namespace game {
namespace {

using PlateGameControllerTest = testing_support::BoardTest;

TEST_F(PlateGameControllerTest, InstanceLivesWithTheBoard) {
  EXPECT_EQ(PlateGameController::Instance(), nullptr);
  auto* board = engine::GameObject::Create("board")->AddComponent<PlateGameController>();
  EXPECT_EQ(PlateGameController::Instance(), board);
  engine::Object::DestroyImmediate(board->gameObject());
  EXPECT_EQ(PlateGameController::Instance(), nullptr);
}

TEST_F(PlateGameControllerTest, UnlockHoleOpensOnlyTheFirstLockedHole) {
  auto* board = engine::GameObject::Create("board")->AddComponent<PlateGameController>();
  // With an empty list the call must return quietly and leave the static flag false.
  board->UnlockHole();
  EXPECT_FALSE(PlateGameController::unlockedHole);

  LockedHole* locked[2];
  for (auto*& l : locked) {
    l = content::BuildLockedHole(nullptr)->GetComponent<LockedHole>();
    l->Hide();
    board->lockedHoles.emplace_back(l);
  }
  board->UnlockHole();
  EXPECT_TRUE(PlateGameController::unlockedHole);
  EXPECT_TRUE(locked[0]->hole->activeSelf());
  EXPECT_FALSE(locked[1]->hole->activeSelf());
  ASSERT_EQ(board->lockedHoles.size(), 1u);
  EXPECT_EQ(board->lockedHoles[0], locked[1]);
  // Exactly one sound also shows that the earlier call on the empty list played nothing.
  EXPECT_EQ(sounds(), std::vector<std::string>{"START_LEVEL"});
}


}  // namespace
}  // namespace game

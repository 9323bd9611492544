#include "game/levels/LoadingController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/KeyValueStore.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class LoadingControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::KeyValueStore::Close();
    engine::KeyValueStore::DeleteAll();
    LoadingController::ResetForTests();
  }
  void TearDown() override {
    engine::KeyValueStore::Close();
    engine::KeyValueStore::DeleteAll();
    EngineTest::TearDown();
  }
  // The controllers of a run and the loading screen, as the first scene holds them.
  LoadingController* Boot() {
    engine::GameObject::Create("Config")->AddComponent<GameConfigController>();
    save = engine::GameObject::Create("Save")->AddComponent<SaveController>();
    engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    screen = engine::GameObject::Create("Loading Screen");
    auto* loading = engine::GameObject::Create("Loading")->AddComponent<LoadingController>();
    loading->mainObject = screen;
    loading->showMainMenu = [this] { ++menus; };
    return loading;
  }

  SaveController* save = nullptr;
  GameController* game = nullptr;
  engine::GameObject* screen = nullptr;
  int menus = 0;
};

TEST_F(LoadingControllerTest, StepsThroughTheBootAndHandsOverToTheMenuOnce) {
  Boot();
  EXPECT_TRUE(game->isLoading);
  engine::FrameLoop::Advance(1);
  EXPECT_EQ(menus, 1);
  EXPECT_FALSE(game->isLoading);
  EXPECT_TRUE(game->isFirstTimePlay) << "a new record is a first start";
  EXPECT_FALSE(save->GetSaveData().isFirstTime);
  EXPECT_FALSE(screen->activeSelf()) << "the loading screen is put away";
  engine::FrameLoop::Advance(1);
  EXPECT_EQ(menus, 1);
}

// A remote fetch that never completes holds loading up to its limit, not longer.
TEST_F(LoadingControllerTest, AFetchThatNeverCompletesEndsLoadingAfterEightSeconds) {
  LoadingController* loading = Boot();
  loading->remoteFetchDone = [] { return false; };
  engine::FrameLoop::Advance(7.5);
  EXPECT_EQ(menus, 0);
  EXPECT_TRUE(game->isLoading);
  engine::FrameLoop::Advance(1);
  EXPECT_EQ(menus, 1);
  EXPECT_GE(LoadingController::loadingTime, LoadingController::MaxLoadingTime);
}

}  // namespace
}  // namespace game

/*
 * Runs the loading screen against a simulated frame loop and checks when it hands over to the main
 * menu. `Boot` creates the controllers, the loading screen and the top canvas; each test then
 * advances time and reads the results from the controllers and the menu popup. One test uses the
 * configuration in place by default, the other installs one that never answers.
 */
#include "game/levels/LoadingController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/economy/TrackingManager.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "content/TopCanvasBuilder.h"
#include "game/services/RemoteConfigService.h"
#include "game/ui/BasePopup.h"
#include "game/ui/TopCanvas.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class LoadingControllerTest : public testing_support::EngineTest {
 protected:
  // The controllers of a run and the loading screen, as the first scene holds them.
  LoadingController* Boot() {
    engine::GameObject::Create("Config")->AddComponent<GameConfigController>();
    save = engine::GameObject::Create("Save")->AddComponent<SaveController>();
    engine::GameObject::Create("Tracking")->AddComponent<TrackingManager>();
    engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    screen = engine::GameObject::Create("Loading Screen");
    auto* loading = engine::GameObject::Create("Loading")->AddComponent<LoadingController>();
    loading->mainObject = screen;
    top = content::BuildTopCanvas();
    return loading;
  }

  SaveController* save = nullptr;
  GameController* game = nullptr;
  engine::GameObject* screen = nullptr;
  TopCanvas* top = nullptr;
  // Reads `top`, which is null until `Boot` has run.
  bool MenuShown() const { return top->popupPopupMainMenu->IsShowing(); }
};

// A remote configuration whose fetch never ends.
class SilentRemoteConfig final : public RemoteConfigService {
 public:
  // Counts the call and reports nothing back, so loading can end only by its own time limit.
  void Fetch() override { ++fetches; }
  std::string Source() const override { return "silence"; }
  int fetches = 0;
};

TEST_F(LoadingControllerTest, StepsThroughTheBootAndHandsOverToTheMenuOnce) {
  Boot();
  EXPECT_TRUE(game->isLoading);
  engine::FrameLoop::Advance(1);
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(game->isLoading);
  EXPECT_TRUE(game->isFirstTimePlay) << "a new record is a first start";
  EXPECT_FALSE(save->GetSaveData().isFirstTime);
  EXPECT_FALSE(screen->activeSelf()) << "the loading screen is put away";
  EXPECT_NE(save->GetSaveData().day0, -1) << "the first open is stamped";
}

// A remote fetch that never completes holds loading up to its limit, not longer.
TEST_F(LoadingControllerTest, AFetchThatNeverCompletesEndsLoadingAfterEightSeconds) {
  auto remote = std::make_unique<SilentRemoteConfig>();
  // The move below empties `remote`, so a plain pointer is kept for reading the count while the
  // service is installed.
  SilentRemoteConfig* fetch = remote.get();
  RemoteConfigService::Install(std::move(remote));
  LoadingController* loading = Boot();
  engine::FrameLoop::Advance(7.5);
  EXPECT_EQ(fetch->fetches, 1);
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(game->isLoading);
  // 7.5 s plus 1 s makes 8.5 s: the two sets of checks enclose the limit without depending on the
  // exact frame.
  engine::FrameLoop::Advance(1);
  EXPECT_TRUE(MenuShown());
  EXPECT_GE(loading->loadingTime, LoadingController::MaxLoadingTime);
  // Takes the silent service out again so that later tests do not get it; `fetch` must not be used
  // past this line.
  RemoteConfigService::Install(nullptr);
}

}  // namespace
}  // namespace game

/*
 * Checks restarts, wins, interstitials and level timing against real save, level and configuration
 * controllers. Each test puts the save at a chosen map and sub-level with StartAt, then calls
 * Restart or OnWin as the game would. Results are read from the level controller, from the load
 * count of a test ad network, and from the analytics file, which is parsed back line by line. The
 * file lives in a temporary folder owned by the fixture, so it lasts until the test is over.
 */
#include "game/levels/GameController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/util/Random.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/levels/LevelController.h"
#include "game/services/AnalyticsService.h"
#include "game/services/CloudAnalyticsManager.h"
#include "game/services/LocalAnalytics.h"
#include "support/CountingAdNetwork.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace game {
namespace {

// Five maps of two sub-levels, the save record, the configuration and the game controller, with an
// ad network that counts the interstitials asked for and analytics (which writes what
// it was sent to a file).
class GameControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::SetSeed(3);
    config = engine::GameObject::Create("Config")->AddComponent<GameConfigController>();
    save = engine::GameObject::Create("Save")->AddComponent<SaveController>();
    levels = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    for (int map = 1; map <= 5; ++map) {
      const std::string prefix = "Level " + std::to_string(map) + "-";
      levels->classicLevelDict[map] = {prefix + "1", prefix + "2"};
    }
    levels->_totalLevelsByMode[GameMode::Classic] = 5;
    levels->UpdateTotalLevel();
    adNetwork = std::make_unique<testing_support::CountingAdNetwork>();
    std::filesystem::create_directories(folder.Path());
    // The folder is created just before this, so that the log file has a place to go.
    AnalyticsService::Install(std::make_unique<LocalAnalytics>((folder.Path() / "analytics.jsonl").string()));
    engine::GameObject* primary = engine::GameObject::Create("CloudAnalyticsManager");
    engine::SceneManager::DontDestroyOnLoad(primary);
    primary->AddComponent<CloudAnalyticsManager>()->Initialize();
    // Its dependency check runs on a worker; the frames only look for the answer.
    for (int i = 0; i < 5000 && !CloudAnalyticsManager::IsServiceReady(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(CloudAnalyticsManager::IsServiceReady());
  }
  void TearDown() override {
    adNetwork.reset();
    // Replaces the file-writing service while the temporary folder still exists; the folder is a
    // member and goes only after TearDown.
    AnalyticsService::Install(nullptr);
    EngineTest::TearDown();
  }
  // The order matters: StartLevel reads the saved progress, the sub-level is set after it so that
  // it holds, and the attempt's clock starts last.
  void StartAt(int map, int subLevel) {
    save->GetSaveData().levelSaveData->highestLevel = map;
    save->GetSaveData().levelSaveData->highestMap = map;
    save->GetSaveData().levelSaveData->lastTotalMap = 5;  // no new maps to play first
    levels->StartLevel();
    levels->currentSubLevel = subLevel;
    game->TrackStartLevelTime();
  }

  GameConfigController* config = nullptr;
  SaveController* save = nullptr;
  LevelController* levels = nullptr;
  GameController* game = nullptr;
  int interstitials() const { return adNetwork->Loads(AdKind::Interstitial); }
  // The level_end events written so far, oldest first.
  std::vector<nlohmann::json> LevelEnds() const {
    std::vector<nlohmann::json> ends;
    std::ifstream in(folder.Path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      // The file holds other events as well, so only level_end entries of the primary service are
      // kept, each reduced to its parameters.
      if (event["service"] == "primary" && event["name"] == "level_end") ends.push_back(event["params"]);
    }
    return ends;
  }

  testsupport::TempFolder folder;
  std::unique_ptr<testing_support::CountingAdNetwork> adNetwork;
};

TEST_F(GameControllerTest, RestartReplaysTheMapFromItsFirstSubLevel) {
  StartAt(5, 1);
  game->Restart();
  EXPECT_EQ(levels->CurrentSubLevel(), 1);
  EXPECT_EQ(levels->currentMapString, "Level 5-1");
  EXPECT_EQ(game->failCount, 1);

  // With no restart offer to show (no top canvas here), the hard level starts the map again.
  levels->currentSubLevel = 2;
  game->Restart();
  EXPECT_EQ(game->failCount, 2);
  EXPECT_EQ(levels->CurrentSubLevel(), 1);
  EXPECT_EQ(levels->currentMapString, "Level 5-1");
}

TEST_F(GameControllerTest, NoInterstitialBetweenSubLevelsNorBelowTheLevelThatAllowsThem) {
  config->levelAllowInterstitial = 5;
  StartAt(5, 1);
  bool next = false;
  // The saved level 5 already meets the limit of 5, so the zero below comes from this being a win
  // between sub-levels, not from the limit.
  game->OnWin(false, [&next] { next = true; });
  EXPECT_TRUE(next);
  EXPECT_EQ(interstitials(), 0);
  EXPECT_EQ(levels->CurrentSubLevel(), 2);

  bool done = false;
  game->OnWin(true, [&done] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(interstitials(), 1) << "the map's last win asks for one at the saved level";

  config->levelAllowInterstitial = 50;
  StartAt(2, 2);
  done = false;
  game->OnWin(true, [&done] { done = true; });
  EXPECT_TRUE(done);
  // The count runs on from the earlier ad, so 1 here means that this win added none.
  EXPECT_EQ(interstitials(), 1) << "below the level that allows them, none is asked for";
}

TEST_F(GameControllerTest, ARestartedAttemptLogsItsOwnDuration) {
  StartAt(3, 1);
  // The 12.7 s must be logged as 12: whole seconds, cut off and not rounded.
  engine::FrameLoop::Advance(12.7);
  game->Restart();
  // Without a new start time at the restart, the second entry would show 16 for the 16.9 s in all,
  // not 4.
  engine::FrameLoop::Advance(4.2);
  // A win without a callback is allowed. It also clears the fail that the restart counted, as the
  // last check shows.
  game->OnWin(false, nullptr);
  const std::vector<nlohmann::json> ends = LevelEnds();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0]["playtime"], 12);
  EXPECT_EQ(ends[0]["success"], 0);
  EXPECT_EQ(ends[0]["map"], "Level 3-1");
  EXPECT_EQ(ends[0]["level_mode"], "Classic");
  EXPECT_EQ(ends[0]["level_phase"], "3-1");
  EXPECT_EQ(ends[1]["playtime"], 4) << "the restart started a new attempt";
  EXPECT_EQ(ends[1]["success"], 1);
  EXPECT_EQ(game->failCount, 0);
}

}  // namespace
}  // namespace game

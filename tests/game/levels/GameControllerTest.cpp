#include "game/levels/GameController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/util/Random.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/levels/LevelController.h"
#include "support/EngineTest.h"

namespace game {
namespace {

// Five maps of two sub-levels, the save record, the configuration and the game controller, with the
// interstitial and the restart offer watched through their hooks.
class GameControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::KeyValueStore::Close();
    engine::KeyValueStore::DeleteAll();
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
    game->requestInterstitial = [this](std::function<void()> then) {
      ++interstitials;
      then();
    };
    game->openRestartOffer = [this](std::function<void()> skip, std::function<void()> pay) {
      ++offers;
      offerSkip = std::move(skip);
      offerPay = std::move(pay);
    };
  }
  void TearDown() override {
    engine::KeyValueStore::Close();
    engine::KeyValueStore::DeleteAll();
    EngineTest::TearDown();
  }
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
  int interstitials = 0, offers = 0;
  std::function<void()> offerSkip, offerPay;
};

TEST_F(GameControllerTest, RestartOnTheFirstSubLevelReplaysItAndOnTheHardLevelOpensTheOffer) {
  StartAt(5, 1);
  game->Restart();
  EXPECT_EQ(offers, 0);
  EXPECT_EQ(levels->CurrentSubLevel(), 1);
  EXPECT_EQ(levels->currentMapString, "Level 5-1");
  EXPECT_EQ(game->failCount, 1);

  levels->currentSubLevel = 2;
  game->Restart();
  ASSERT_EQ(offers, 1) << "the hard level offers a paid retry";
  EXPECT_EQ(game->failCount, 1) << "nothing happens until the player chooses";
  offerPay();
  EXPECT_EQ(levels->CurrentSubLevel(), 2) << "paying plays the hard level again";
  EXPECT_EQ(levels->currentMapString, "Level 5-2");
  game->Restart();
  offerSkip();
  EXPECT_EQ(levels->CurrentSubLevel(), 1) << "skipping the offer goes back to the map's first sub-level";
  EXPECT_EQ(levels->currentMapString, "Level 5-1");
}

TEST_F(GameControllerTest, NoInterstitialBetweenSubLevelsNorBelowTheLevelThatAllowsThem) {
  config->levelAllowInterstitial = 5;
  StartAt(5, 1);
  bool next = false;
  game->OnWin(false, [&next] { next = true; });
  EXPECT_TRUE(next);
  EXPECT_EQ(interstitials, 0);
  EXPECT_EQ(levels->CurrentSubLevel(), 2);

  bool done = false;
  game->OnWin(true, [&done] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(interstitials, 1) << "the map's last win asks for one at the saved level";

  config->levelAllowInterstitial = 50;
  StartAt(2, 2);
  done = false;
  game->OnWin(true, [&done] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(interstitials, 1) << "below the level that allows them, none is asked for";
}

TEST_F(GameControllerTest, ARestartedAttemptLogsItsOwnDuration) {
  StartAt(3, 1);
  engine::FrameLoop::Advance(12.7);
  game->Restart();
  EXPECT_EQ(game->lastLevelEnd.seconds, 12);
  EXPECT_EQ(game->lastLevelEnd.success, 0);
  EXPECT_EQ(game->lastLevelEnd.name, "Level 3-1");
  engine::FrameLoop::Advance(4.2);
  game->OnWin(false, nullptr);
  EXPECT_EQ(game->lastLevelEnd.seconds, 4) << "the restart started a new attempt";
  EXPECT_EQ(game->lastLevelEnd.success, 1);
  EXPECT_EQ(game->failCount, 0);
}

}  // namespace
}  // namespace game

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/AdTemplates.h"
#include "content/GameScriptRunner.h"
#include "content/levelkit/ShippedLevels.h"
#include "engine/physics/Physics2D.h"
#include "game/board/PlateGameController.h"
#include "game/board/TimeModeControl.h"
#include "game/board/TimescaleController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/services/LocalAnalytics.h"
#include "game/ui/HouseAdSettings.h"
#include "game/ui/TimerProgress.h"
#include "support/ComposedGameTest.h"
#include "support/Made.h"

namespace content {
namespace {

// The first timed level a player meets, and the map's first sub-level that leads to it.
constexpr const char* TimedLevel = "Level 3-2";

class TimedLevelGame : public testing_support::ComposedGameTest {
 protected:
  void TearDown() override {
    ComposedGameTest::TearDown();
    UseAdSettings({});
  }

  // The limit the shipped level declares.
  static int ShippedLimit() {
    for (const ShippedLevel& level : LoadShippedLevels()) {
      if (level.name != TimedLevel) continue;
      game::LevelToolData data;
      std::string error;
      EXPECT_TRUE(game::LevelDescriptionIO::Decode(level.bytes, data, &error)) << error;
      return data.timeLimit.value_or(0);
    }
    return 0;
  }

  // A player on map 3 plays its first sub-level through the menu and wins it; the timed one follows.
  void ReachTheTimedLevel(int gems) {
    Run("wait 1\nexpect PopupMainMenu visible\n");
    game::SaveData& saved = Saved();
    saved.levelSaveData->highestLevel = 3;
    saved.levelSaveData->highestMap = 3;
    saved.gem = gems;
    Run("tap PopupMainMenu/PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\n"
        "expect level Level 3-1\nexpect TimerProgress hidden\nsolve\nwait 4\n"
        "expect level " + std::string(TimedLevel) + "\nwait 2\nexpect TimerProgress visible\n");
    const game::TimeModeControl* timer = Timer();
    ASSERT_TRUE(timer->started);
    EXPECT_EQ(timer->totalTimeAsSecond, limit);
  }
  // Left alone, the level runs out: the offer opens over the lose panel, its way out hidden at first.
  void RunOutOfTime() {
    Run("wait " + std::to_string(Timer()->counter - 0.2f) + "\nexpect PopupOutOfTime hidden\nwait 0.3\n"
        "expect PopupOutOfTime visible\nexpect PopupLose visible\n"
        "expect PopupOutOfTime/CloseButton hidden\nwait 1.6\nexpect PopupOutOfTime/CloseButton hidden\n"
        "wait 0.3\nexpect PopupOutOfTime/CloseButton visible\n"
        "expect PopupOutOfTime/Offer0/BuyText text=Get more 30s\n");
    EXPECT_FALSE(Timer()->started);
    EXPECT_FALSE(testing_support::Made(game::PlateGameController::Instance())->isWon);
  }

  static game::TimeModeControl* Timer() {
    game::PlateGameController* board = game::PlateGameController::Instance();
    if (!board || !board->TimeMode()) throw std::runtime_error("no timed board is live");
    return board->TimeMode();
  }
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(data.Path() / game::LocalAnalytics::FileName);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event["service"] == "primary" && event["name"] == name) found.push_back(event["params"]);
    }
    return found;
  }

  int limit = ShippedLimit();
};

TEST_F(TimedLevelGame, RunsOutThenGemsBuyThirtySecondsAndTheLevelIsWon) {
  ASSERT_GT(limit, 0) << TimedLevel << " is timed";
  ReachTheTimedLevel(25);
  EXPECT_TRUE(testing_support::Made(game::TimescaleController::Instance())->updatePhysic);
  EXPECT_TRUE(engine::Physics2D::autoSimulation()) << "the game keeps the engine's physics at 1x";
  RunOutOfTime();
  Run("tap PopupOutOfTime/BuyButton0\nwait 0.6\nexpect PopupOutOfTime hidden\nexpect PopupLose hidden\n"
      "expect TimerProgress/Text text=0:29s\nexpect saved gem=15\n");
  EXPECT_TRUE(Timer()->started);
  EXPECT_EQ(Timer()->totalTimeAsSecond, 30) << "the bar's total is what was bought, not the level's limit";
  EXPECT_EQ(testing_support::Made(Timer()->timerProgress.Get())->lastTime, 29);
  const std::vector<nlohmann::json> bought = Events("get_more_time");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0]["currency"], "gem");
  EXPECT_EQ(bought[0]["level"], 3);
  EXPECT_EQ(bought[0]["map"], TimedLevel);

  Run("solve\n" + std::string(ThroughWinScreen) + "expect PopupMainMenu visible\nexpect PopupOutOfTime hidden\n");
  const game::SaveData stored = Stored();
  ASSERT_TRUE(stored.levelSaveData);
  EXPECT_EQ(stored.levelSaveData->highestLevel, 4) << "the timed map was won";
  EXPECT_EQ(stored.gem, 20) << "15 left after the purchase and the gem chest's 5";
  EXPECT_FALSE(testing_support::Made(game::TimescaleController::Instance())->updatePhysic);
}

// Offline, with too few gems, neither offer can be taken: the offer to play again shows, and it plays
// the same sub-level from its start; leaving then goes home for good.
TEST_F(TimedLevelGame, OutOfTimeOfflineOffersARetryOfTheSameSubLevel) {
  ASSERT_GT(limit, 0) << TimedLevel << " is timed";
  ShutDown();
  game::HouseAdSettings noFill;
  noFill.fill = 0;
  UseAdSettings(noFill);
  Boot();
  ReachTheTimedLevel(5);
  RunOutOfTime();
  Run("expect PopupOutOfTime/RetryButton visible\n"
      "tap PopupOutOfTime/BuyButton1\nwait 0.6\nexpect Toast visible\nexpect PopupOutOfTime visible\n"
      "tap PopupOutOfTime/BuyButton0\nwait 0.6\nexpect PopupPromptGem visible\nexpect saved gem=5\n"
      "tap PopupPromptGem/CloseButton\nwait 0.5\nexpect PopupOutOfTime visible\n"
      "tap PopupOutOfTime/RetryButton\nwait 3\nexpect level " + std::string(TimedLevel) + "\n"
      "expect PopupOutOfTime hidden\nexpect PopupLose hidden\nwait 1\nexpect TimerProgress visible\n");
  EXPECT_TRUE(Timer()->started);
  EXPECT_EQ(Timer()->totalTimeAsSecond, limit);
  EXPECT_GT(Timer()->counter, limit - 3.0f) << "the replay starts its clock afresh";
  EXPECT_TRUE(Events("get_more_time").empty());

  RunOutOfTime();
  Run("tap PopupOutOfTime/CloseButton\nwait 1\nexpect PopupMainMenu visible\nexpect PopupOutOfTime hidden\n"
      "wait 5\nexpect PopupOutOfTime hidden\n");
  EXPECT_EQ(Stored().levelSaveData->highestLevel, 3);
}

// The lose panel stays at hand above the offer: its restart takes the offer away and, on the map's hard
// level, asks the restart question, whose gem answer replays the timed level with its clock afresh.
TEST_F(TimedLevelGame, TheLosePanelsRestartLeavesTheOfferForTheRestartQuestion) {
  ASSERT_GT(limit, 0) << TimedLevel << " is timed";
  ReachTheTimedLevel(25);
  RunOutOfTime();
  Run("tap PopupLose/RestartButton\nwait 0.6\nexpect PopupOutOfTime hidden\nexpect PopupLose hidden\n"
      "expect PopupRestart visible\ntap PopupRestart/GemButton\nwait 3\nexpect level " + std::string(TimedLevel) + "\n"
      "expect PopupRestart hidden\nexpect PopupOutOfTime hidden\nwait 1\nexpect TimerProgress visible\n"
      "expect saved gem=15\n");
  EXPECT_TRUE(Timer()->started);
  EXPECT_GT(Timer()->counter, limit - 3.0f);
}

}  // namespace
}  // namespace content

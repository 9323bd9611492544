#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/AdTemplates.h"
#include "content/GameScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/core/Scene.h"
#include "game/economy/ChestData.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/levels/LevelController.h"
#include "game/screens/LevelSnapshot.h"
#include "game/screens/PopupWin.h"
#include "game/services/LocalAnalytics.h"
#include "game/ui/HouseAdSettings.h"
#include "support/ComposedGameTest.h"
#include "support/Made.h"

namespace content {
namespace {

// From the menu of a new game to map 1's hard sub-level, 1-2.
constexpr const char* ToHardLevel =
    "wait 1\nexpect PopupMainMenu visible\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\n"
    "wait 3\nsolve\nwait 4\nexpect level Level 1-2\n";
// Wins 1-2 and waits for the win screen's Next.
constexpr const char* WinHardLevel = "solve\nwait 4\nexpect PopupWin visible\nexpect PopupWin/NextButton visible\n";
// Next, then the first chest's opening up to its claim buttons.
constexpr const char* NextToClaim = "tap PopupWin/NextButton\nwait 3\nexpect PopupWin/ClaimButton visible\n";

class ResultScreensGame : public testing_support::ComposedGameTest {
 protected:
  void TearDown() override {
    ComposedGameTest::TearDown();
    UseAdSettings({});
  }

  static game::ChestData StoredChest(std::size_t i) {
    const game::SaveData stored = Stored();
    if (!stored.chestDatas || stored.chestDatas->size() <= i) throw std::runtime_error("the record has no such chest");
    return (*stored.chestDatas)[i];
  }
  static game::ResourceController& Resources() {
    return *testing_support::Made(game::ResourceController::Instance());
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
};

// The whole way a player takes: the map's last win shows the win screen with the level's picture and
// both bars one level on; Next opens the gem chest, Claim pays 5 gems, and the reveal's tap leads home.
TEST_F(ResultScreensGame, AMapsLastWinOpensTheGemChestAndGoesHome) {
  Run(std::string(ToHardLevel) + WinHardLevel +
      "expect PopupMainMenu hidden\n"
      "wait 1\nexpect GemChestBar/ProgressText text=1/1\nexpect BoosterChestBar/ProgressText text=1/10\n"
      "back\nwait 0.5\nexpect PopupSettings hidden\nexpect PopupWin visible\n");
  EXPECT_EQ(StoredChest(0).currentCounter, 1) << "the counters are on disk as the screen shows them";
  EXPECT_EQ(StoredChest(1).currentCounter, 1);
  auto* snapshot = engine::GameObject::Find("WinScreen")->GetComponent<game::LevelSnapshot>();
  ASSERT_NE(snapshot, nullptr);
  EXPECT_TRUE(snapshot->HasPicture()) << "the hard level's entry was drawn for the win screen";

  Run(std::string(NextToClaim) + "tap PopupWin/ClaimButton\nwait 0.6\nexpect PopupReceiveReward visible\n"
      "expect PopupReceiveReward/QuantityText text=+5\n");
  EXPECT_EQ(Stored().gem, 5) << "the grant is saved before the reveal";
  EXPECT_EQ(StoredChest(0).currentCounter, 0);
  EXPECT_EQ(StoredChest(0).openedCounter, 1);
  EXPECT_EQ(StoredChest(1).openedCounter, 0);

  Run("tap PopupReceiveReward/TapToContinue\nwait 1\nexpect PopupReceiveReward hidden\n"
      "expect PopupMainMenu visible\nexpect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>\n"
      "expect PopupMainMenu/GemBar/Value text=5\n");
}

// Watched to its end, the ad doubles the chest's gems once, and the doubling is reported.
TEST_F(ResultScreensGame, ClaimingWithTheAdDoublesTheGems) {
  Run(std::string(ToHardLevel) + WinHardLevel + NextToClaim +
      "tap PopupWin/ClaimX2Button\nwait 0.5\nexpect ad rewarded\nwait 10.5\ntap HouseAd/CloseButton\nwait 1\n"
      "expect ad none\nexpect PopupReceiveReward/QuantityText text=+10\n");
  EXPECT_EQ(Stored().gem, 10);
  EXPECT_EQ(StoredChest(0).openedCounter, 1);
  const std::vector<nlohmann::json> claimed = Events("claim_chest_x2");
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_EQ(claimed[0]["rewardType"], "Gem");
  EXPECT_EQ(claimed[0]["value"], 5);
}

// Taps that race each other: two claims in one frame, a claim and a doubled claim in one frame, and a
// claim while the doubling ad plays each grant the chest once.
TEST_F(ResultScreensGame, AChestGivesOnceHoweverItsButtonsArePressed) {
  Run(std::string(ToHardLevel) + WinHardLevel + NextToClaim);
  engine::Button& claim = Press("PopupWin/ClaimButton");
  engine::Button& x2 = Press("PopupWin/ClaimX2Button");
  claim.onClick.Invoke();
  claim.onClick.Invoke();
  x2.onClick.Invoke();
  Run("wait 0.5\nexpect ad none\nexpect PopupReceiveReward visible\n");
  EXPECT_EQ(Stored().gem, 5);
  EXPECT_EQ(StoredChest(0).openedCounter, 1);
  EXPECT_EQ(StoredChest(0).currentCounter, 0);
  Run("tap PopupReceiveReward/TapToContinue\nwait 1\nexpect PopupMainMenu visible\nexpect PopupReceiveReward hidden\n");
  EXPECT_EQ(Stored().gem, 5);
}

TEST_F(ResultScreensGame, AClaimWhileTheDoublingAdPlaysGrantsNothingMore) {
  Run(std::string(ToHardLevel) + WinHardLevel + NextToClaim +
      "tap PopupWin/ClaimX2Button\nwait 0.5\nexpect ad rewarded\n");
  Press("PopupWin/ClaimButton").onClick.Invoke();
  EXPECT_EQ(Stored().gem, 0) << "the plain claim waited for the ad";
  Run("wait 10.5\ntap HouseAd/CloseButton\nwait 1\nexpect PopupReceiveReward/QuantityText text=+10\n"
      "tap PopupReceiveReward/TapToContinue\nwait 1\nexpect PopupMainMenu visible\n");
  EXPECT_EQ(Stored().gem, 10);
  EXPECT_EQ(StoredChest(0).openedCounter, 1);
}

// An ad that cannot be shown grants nothing and leaves the plain claim on offer.
TEST_F(ResultScreensGame, AnAdThatCannotShowLeavesThePlainClaim) {
  ShutDown();
  game::HouseAdSettings noFill;
  noFill.fill = 0;
  UseAdSettings(noFill);
  Boot();
  Run(std::string(ToHardLevel) + WinHardLevel + NextToClaim +
      "tap PopupWin/ClaimX2Button\nwait 0.5\nexpect ad none\nexpect PopupReceiveReward hidden\n"
      "expect PopupWin/ClaimButton visible\ntap PopupWin/ClaimButton\nwait 0.6\n"
      "expect PopupReceiveReward/QuantityText text=+5\n");
  EXPECT_EQ(Stored().gem, 5);
}

// Both chests full on one win: the gem chest first, the booster chest only once the gems' reveal is
// dismissed, and home only after the second reveal.
TEST_F(ResultScreensGame, BothFullChestsOpenGemFirstEachAfterItsReveal) {
  Run("wait 1\n");
  (*Saved().chestDatas)[1].currentCounter = 9;
  Run(std::string(ToHardLevel) + WinHardLevel + "wait 1\nexpect BoosterChestBar/ProgressText text=10/10\n" +
      NextToClaim + "tap PopupWin/ClaimButton\nwait 0.6\nexpect PopupReceiveReward/QuantityText text=+5\n");
  EXPECT_EQ(Stored().gem, 5);
  EXPECT_EQ(StoredChest(1).openedCounter, 0) << "the booster chest waits for the gem reveal";
  const int undo = Stored().undoRemain;

  Run("wait 2\nexpect PopupReceiveReward visible\ntap PopupReceiveReward/TapToContinue\nwait 3\n"
      "expect PopupMainMenu hidden\nexpect PopupWin/ClaimButton visible\ntap PopupWin/ClaimButton\nwait 0.6\n"
      "expect PopupReceiveReward/NameText text=Undo\nexpect PopupReceiveReward/QuantityText text=+1\n");
  EXPECT_EQ(Stored().undoRemain, undo + 1);
  EXPECT_EQ(StoredChest(1).currentCounter, 0);
  EXPECT_EQ(StoredChest(1).openedCounter, 1);
  Run("tap PopupReceiveReward/TapToContinue\nwait 1\nexpect PopupMainMenu visible\n");
  EXPECT_EQ(Stored().gem, 5) << "the gem chest opened once";
}

// Neither chest full: Next goes straight home. A chest whose tier list is empty counts on but never
// fills (and never reads before its list).
TEST_F(ResultScreensGame, NextGoesHomeWhenNoChestIsFull) {
  Run("wait 1\n");
  Resources().gemChestConfigDatas = {{3, {game::ItemType::Gem, 5, std::nullopt}}};
  Run(std::string(ToHardLevel) + WinHardLevel + "wait 1\nexpect GemChestBar/ProgressText text=1/3\n"
      "tap PopupWin/NextButton\nwait 0.5\nexpect PopupMainMenu visible\nexpect PopupReceiveReward hidden\n");
  EXPECT_EQ(Stored().gem, 0);
  EXPECT_EQ(StoredChest(0).currentCounter, 1);
  EXPECT_EQ(StoredChest(0).openedCounter, 0);
}

TEST_F(ResultScreensGame, AChestWithoutTiersNeverOpens) {
  Run("wait 1\n");
  Resources().gemChestConfigDatas.clear();
  Run(std::string(ToHardLevel) + WinHardLevel + "expect GemChestBar hidden\n"
      "tap PopupWin/NextButton\nwait 0.5\nexpect PopupMainMenu visible\n");
  EXPECT_EQ(Stored().gem, 0);
  EXPECT_EQ(StoredChest(0).currentCounter, 1);
  EXPECT_EQ(StoredChest(0).openedCounter, 0);
}

// Next stays off until the game flow's part of the win is done, a configured time after the screen.
TEST_F(ResultScreensGame, TheWinScreensButtonsWaitForTheFlow) {
  Run("wait 1\n");
  testing_support::Made(game::GameConfigController::Instance())->delayShowInterPopupWin = 2;
  Run(std::string(ToHardLevel) + "solve\nwait 1.35\nexpect PopupWin visible\nwait 0.5\n");
  const std::vector<game::PopupWin*> screens = engine::SceneManager::FindObjectsOfType<game::PopupWin>(true);
  ASSERT_EQ(screens.size(), 1u);
  engine::Button& next = *testing_support::Made(screens[0]->nextButton.Get());
  EXPECT_FALSE(next.interactable) << "off as the screen shows";
  Run("wait 2\n");
  EXPECT_TRUE(next.interactable);
}

// The restart offer on a map's hard level: each answer and where it leads.
struct RestartCase {
  const char* name;
  int gems;
  int fill;  // percent of rewarded ad requests filled
  const char* taps;
  const char* level;  // played afterwards
  int gemsAfter;
};

TEST_F(ResultScreensGame, TheRestartOfferLeadsWhereItsAnswerSays) {
  const RestartCase cases[] = {
      {"skip", 0, 100, "tap PopupRestart/SkipButton\nwait 3\n", "Level 1-1", 0},
      {"gems", 25, 100, "tap PopupRestart/GemButton\nwait 3\n", "Level 1-2", 15},
      {"ad", 0, 100, "tap PopupRestart/WatchAdsButton\nwait 0.5\nexpect ad rewarded\nwait 10.5\ntap HouseAd/CloseButton\nwait 3\n",
       "Level 1-2", 0},
      {"too few gems", 5, 100, "tap PopupRestart/GemButton\nwait 0.6\nexpect PopupPromptGem visible\n", "Level 1-2", 5},
      {"offline retry", 3, 0,
       "expect PopupRestart/RetryButton visible\nexpect PopupRestart/WatchAdsButton hidden\n"
       "expect PopupRestart/GemButton hidden\ntap PopupRestart/RetryButton\nwait 3\n",
       "Level 1-2", 3},
  };
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShutDown();
    std::filesystem::remove_all(data.Path());
    std::filesystem::create_directories(data.Path());
    game::HouseAdSettings ads;
    ads.fill = c.fill / 100.0f;
    UseAdSettings(ads);
    Boot();
    Run(ToHardLevel);
    Saved().gem = c.gems;
    Run(std::string("tap RestartButton\nwait 0.6\nexpect PopupRestart visible\n") + c.taps + "expect level " + c.level +
        "\n");
    EXPECT_EQ(Saved().gem, c.gemsAfter);
  }
}

// Below the map's last sub-level a restart plays the first one again at once.
TEST_F(ResultScreensGame, ARestartOnTheFirstSubLevelAsksNothing) {
  Run("wait 1\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\n"
      "tap RestartButton\nwait 0.6\nexpect PopupRestart hidden\nwait 3\nexpect level Level 1-1\n");
}

}  // namespace
}  // namespace content

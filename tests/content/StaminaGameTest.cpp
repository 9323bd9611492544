#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameScriptRunner.h"
#include "content/Services.h"
#include "engine/core/GameObject.h"
#include "engine/time/DateTime.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/PlateGameController.h"
#include "game/economy/DateTimeHelper.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/levels/LevelController.h"
#include "game/services/LocalAnalytics.h"
#include "game/ui/StaminaUi.h"
#include "support/ComposedGameTest.h"
#include "support/Made.h"

namespace content {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using game::ItemType;
using testing_support::Made;

// The whole game with classic lives built in (as --classic-lives gives them; no configuration is
// fetched to turn them off), on a wall clock the test pins and moves between runs.
class StaminaGame : public testing_support::ComposedGameTest {
 protected:
  void SetUp() override {
    engine::SystemClock::SetFixedUtc(DateTime(2027, 6, 10, 12, 0, 0, DateTimeKind::Utc));
    game::GameConfigController::classicLivesBuiltIn = true;
    ComposedGameTest::SetUp();
    Run("wait config\nwait 1\nexpect PopupMainMenu visible\nexpect config useStaminaClassicMode=true\n");
  }
  void TearDown() override {
    ComposedGameTest::TearDown();
    game::GameConfigController::classicLivesBuiltIn = false;
    engine::SystemClock::SetFixedUtc(std::nullopt);
  }

  void Reboot() {
    ShutDown();
    Boot();
  }
  static game::SaveController& Save() { return *Made(game::SaveController::Instance()); }
  static game::StaminaInfo& Lives(game::SaveData& data) { return *Made(&*data.classicModeStaminaInfo); }
  static game::StaminaInfo& Lives() { return Lives(Save().GetSaveData()); }
  static DateTime ClockNow() { return Made(game::DateTimeHelper::Instance())->GetTimeNow(); }
  static void SetLives(int lives, bool freeRefillSpent = true) {
    Lives().stamina = lives;
    Save().GetSaveData().isRefilledHeartFreeFirstTime = freeRefillSpent;
    Save().Save();
  }
};

constexpr const char* PressPlay =
    "tap PopupMainMenu/PlayButton\n"
    "wait 0.6\n"
    "tap PopupSelectBoosterPreLevel/PlayButton\n"
    "wait 0.6\n";

// With no life left, Play on the booster choice opens the lives shop as a prompt and the level does not
// start; a rewarded ad watched to its end adds one life (saved at once), presses Play again and the
// level starts without taking it, since classic lives are paid for leaving.
TEST_F(StaminaGame, NoLifeBlocksTheStartAndAnAdBuysOneThatStartsTheLevel) {
  SetLives(0);
  Run(std::string(PressPlay) +
      "expect PopupBuyStamina visible\n"
      "expect PopupBuyStamina/OutOfLivesText visible\n"
      "expect PopupBuyStamina/LivesTitle visible\n"
      "expect PopupBuyStamina/AdsRow/TitleText text=Get 1 live\n"
      "expect PopupBuyStamina/GemsRow/TitleText text=Get 5 lives\n"
      "expect PopupBuyStamina/StaminaUi/CurrentText text=0/5\n"
      "expect PopupSelectBoosterPreLevel visible\n"
      "expect PopupMainMenu visible\n");
  EXPECT_EQ(game::PlateGameController::Instance(), nullptr) << "no level started";
  Run("tap PopupBuyStamina/BuyAdsButton\nwait 0.5\nexpect ad rewarded\n");
  Press("PopupBuyStamina/BuyAdsButton").onClick.Invoke();
  Run("wait 10.5\ntap HouseAd/CloseButton\nwait 0.5\n"
      "expect ad none\n"
      "expect PopupBuyStamina hidden\n"
      "expect PopupSelectBoosterPreLevel hidden\n"
      "expect PopupReceiveReward/QuantityText text=+1\n"
      "wait 3\n"
      "expect GamePlayCanvas/StaminaUi/CurrentText text=1/5\n");
  EXPECT_NE(game::PlateGameController::Instance(), nullptr) << "the level started";
  EXPECT_EQ(Stored().classicModeStaminaInfo->stamina, 1) << "one ad, one life, not paid at the start";
  const std::vector<std::string> got = Logged("get_stamina");
  ASSERT_EQ(got.size(), 1u) << "a press during the ad bought nothing more";
  EXPECT_NE(got[0].find("\"currency\":\"ads\""), std::string::npos) << got[0];
  EXPECT_NE(got[0].find("\"level_mode\":\"Classic\""), std::string::npos) << got[0];
}

// From the counter's add button: too few gems open the gem prompt and change nothing; with enough, a
// refill at 2 of 5 fills to 5, never past it, and reveals the 3 added; two presses in a frame pay
// once; a full record then has nothing to sell for gems.
TEST_F(StaminaGame, AGemRefillFillsToTheMostAndAFullRecordSellsNothing) {
  SetLives(2);
  Run("wait 1.2\n"
      "expect PopupMainMenu/StaminaUi/CurrentText text=2/5\n"
      "tap PopupMainMenu/StaminaUi/AddButton\n"
      "wait 0.6\n"
      "expect PopupBuyStamina/LivesText visible\n"
      "expect PopupBuyStamina/OutOfLivesText hidden\n"
      "expect PopupBuyStamina/BuyGemButton/PriceText text=20\n"
      "tap PopupBuyStamina/BuyGemButton\n"
      "wait 0.5\n"
      "expect PopupPromptGem visible\n"
      "tap PopupPromptGem/CloseButton\n"
      "wait 0.4\n");
  EXPECT_EQ(Lives().Stamina(), 2);
  ASSERT_TRUE(Save().AddItem(ItemType::Gem, 50));
  engine::Button& gems = Press("PopupBuyStamina/BuyGemButton");
  gems.onClick.Invoke();
  gems.onClick.Invoke();
  Run("wait 0.6\n"
      "expect saved gem=30\n"
      "expect PopupReceiveReward/QuantityText text=+3\n"
      "tap PopupReceiveReward/TapToContinue\n"
      "wait 0.5\n"
      "expect PopupBuyStamina visible\n"
      "expect PopupBuyStamina/StaminaUi/CurrentText text=5/5\n"
      "expect PopupBuyStamina/StaminaUi/TimeText hidden\n"
      "expect PopupBuyStamina/BuyGemButton hidden\n"
      "expect PopupBuyStamina/FullNote visible\n");
  const game::SaveData stored = Stored();
  EXPECT_EQ(stored.classicModeStaminaInfo->stamina, 5);
  EXPECT_EQ(stored.classicModeStaminaInfo->timeToRegainStamina, game::StaminaInfo::zeroTime);
  EXPECT_EQ(stored.gem, 30);
  EXPECT_EQ(Logged("get_stamina").size(), 1u);
}

// The counter's time: minutes and seconds below an hour, hours from an hour on, and nothing below
// zero between the due time and the step that pays the point.
TEST_F(StaminaGame, TheCounterReadsHoursFromAnHourOnAndNeverBelowZero) {
  game::StaminaUi& counter =
      *Made(Made(GameScriptRunner::FindVisible("PopupMainMenu/StaminaUi"))->GetComponent<game::StaminaUi>());
  engine::Text& time = *Made(counter.timeText.Get());
  SetLives(3);
  const struct {
    TimeSpan left;
    const char* shown;
  } cases[] = {{TimeSpan::FromSeconds(3599), "59:59"},
               {TimeSpan::FromSeconds(3600), "1:00:00"},
               {-TimeSpan::FromSeconds(0.5), "0:00"}};
  for (const auto& c : cases) {
    Lives().timeToRegainStamina = ClockNow() + c.left;
    counter.ForceUpdate();
    EXPECT_EQ(time.text, c.shown);
    EXPECT_TRUE(time.gameObject()->activeInHierarchy());
  }
  EXPECT_EQ(Made(counter.currentText.Get())->text, "3/5");
}

// Closing the game in a level not won costs a life, on the disk before the game is gone; a level won
// costs nothing.
TEST_F(StaminaGame, QuittingALevelNotWonCostsALifeOnTheDisk) {
  Run(std::string(PressPlay) + "wait 3\nexpect GamePlayCanvas/StaminaUi visible\n");
  ASSERT_NE(game::PlateGameController::Instance(), nullptr);
  Reboot();
  EXPECT_EQ(Lives().Stamina(), 4);
  Run("wait config\nwait 3\nexpect PopupMainMenu visible\n" + std::string(PressPlay) + "wait 3\nsolve\n");
  Reboot();
  EXPECT_EQ(Lives().Stamina(), 4) << "a level won is not abandoned";
}

// At no life, Home in the level's settings opens the lives shop as a prompt; classic lives give one
// free refill per install, which pays the life for leaving and goes home. The next prompt sells for gems.
TEST_F(StaminaGame, LeavingWithNoLifeOffersTheFreeRefillOnce) {
  Run(std::string(PressPlay) + "wait 3\n");
  SetLives(0, false);
  Run("tap GamePlayCanvas/SettingsButton\nwait 0.6\n"
      "tap PopupSettings/HomeButton\nwait 0.6\n"
      "expect PopupWarningExit/StaminaUi/CurrentText text=0/5\n"
      "tap PopupWarningExit/ConfirmButton\nwait 0.6\n"
      "expect PopupBuyStamina visible\n"
      "expect PopupBuyStamina/FreeRefillButton visible\n"
      "expect PopupBuyStamina/FreeRefillText text=<b>5 lives free, once!</b>\n"
      "expect PopupBuyStamina/BuyGemButton hidden\n"
      "tap PopupBuyStamina/FreeRefillButton\nwait 1.5\n"
      "expect PopupBuyStamina hidden\n"
      "expect PopupMainMenu visible\n");
  game::SaveData stored = Stored();
  EXPECT_EQ(stored.classicModeStaminaInfo->stamina, 4) << "five given, one paid for leaving";
  EXPECT_TRUE(stored.isRefilledHeartFreeFirstTime);

  SetLives(0, true);
  Run("tap PopupReceiveReward/TapToContinue\nwait 0.3\n" + std::string(PressPlay) +
      "expect PopupBuyStamina/FreeRefillButton hidden\n"
      "expect PopupBuyStamina/BuyGemButton visible\n");
}

// Art energy: one point is paid as a level starts; with none, the prompt speaks of energy.
TEST_F(StaminaGame, AnArtStartPaysOnePointOfEnergy) {
  game::LevelController& levels = *Made(game::LevelController::Instance());
  game::StaminaInfo& energy = *Made(&*Save().GetSaveData().artModeStaminaInfo);
  energy.stamina = 0;
  levels.gameMode = game::GameMode::Art;
  Run(std::string(PressPlay) +
      "expect PopupBuyStamina/OutOfEnergyText visible\n"
      "expect PopupBuyStamina/EnergyTitle visible\n"
      "expect PopupBuyStamina/LivesTitle hidden\n"
      "expect PopupBuyStamina/AdsRow/TitleText text=Get 1 energy\n"
      "expect PopupBuyStamina/GemsRow/TitleText text=Get 5 energy\n"
      "tap PopupBuyStamina/CloseButton\nwait 0.4\n");
  EXPECT_EQ(game::PlateGameController::Instance(), nullptr);
  energy.stamina = 1;
  Run("tap PopupSelectBoosterPreLevel/PlayButton\nwait 3\n");
  EXPECT_NE(game::PlateGameController::Instance(), nullptr);
  EXPECT_EQ(Stored().artModeStaminaInfo->stamina, 0);
}

// Hard lives regenerate on the game clock whatever mode is played. An hour away brings the points due
// in it (two, the second timed from when the first was due); the device clock wound an hour forward
// between runs brings nothing extra, and one set a day back brings none and does not restart the timer.
TEST_F(StaminaGame, LivesComeBackOnTheGameClockBetweenRuns) {
  game::StaminaInfo& hard = *Made(&*Save().GetSaveData().hardModeStaminaInfo);
  const DateTime due = ClockNow() + TimeSpan::FromMinutes(20);
  hard.stamina = 0;
  hard.timeToRegainStamina = due;
  Save().Save();

  ShutDown();
  engine::SystemClock::PassFixed(TimeSpan::FromHours(1));
  Boot();
  Run("wait 3\n");
  game::SaveData stored = Stored();
  EXPECT_EQ(stored.hardModeStaminaInfo->stamina, 2);
  EXPECT_EQ(stored.hardModeStaminaInfo->timeToRegainStamina, due + TimeSpan::FromMinutes(60));

  ShutDown();
  engine::SystemClock::AdvanceFixed(TimeSpan::FromHours(1));
  Boot();
  Run("wait 3\n");
  stored = Stored();
  EXPECT_EQ(stored.hardModeStaminaInfo->stamina, 2) << "winding the device clock forward brings nothing";
  EXPECT_EQ(stored.hardModeStaminaInfo->timeToRegainStamina, due + TimeSpan::FromMinutes(60));

  ShutDown();
  engine::SystemClock::AdvanceFixed(-TimeSpan::FromDays(1));
  Boot();
  Run("wait 3\n");
  stored = Stored();
  EXPECT_EQ(stored.hardModeStaminaInfo->stamina, 2);
  EXPECT_EQ(stored.hardModeStaminaInfo->timeToRegainStamina, due + TimeSpan::FromMinutes(60));
}

}  // namespace
}  // namespace content

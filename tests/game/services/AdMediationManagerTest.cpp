#include "game/services/AdMediationManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AdTemplates.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameConfigController.h"
#include "game/services/AdHelper.h"
#include "game/services/LocalAnalytics.h"
#include "game/ui/HouseAds.h"
#include "game/ui/PopupAskAd.h"
#include "game/ui/TopCanvas.h"
#include "support/ComposedGameTest.h"

namespace game {
namespace {

// The one live manager of the booted game; a missing one fails the test.
template <class T>
T& Live() {
  T* found = T::Instance();
  if (!found) throw std::runtime_error("the game has no live manager of this kind");
  return *found;
}

// Boot to the menu and win map 1's two sub-levels; the map's last win is where an interstitial may
// come, 1.8 s after the board is cleared.
constexpr const char* WinMapOne =
    "wait 1\n"
    "expect PopupMainMenu visible\n"
    "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\n"
    "wait 3\n"
    "solve\n"
    "wait 4\n"
    "solve\n"
    "wait 2.5\n";

// The whole game with its house ads, the device clock pinned so that pacing is measured on it alone,
// and interstitials allowed from the first map on.
class AdsInTheGame : public testing_support::ComposedGameTest {
 protected:
  void SetUp() override {
    engine::SystemClock::SetFixedUtc(engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    ComposedGameTest::SetUp();
    Configure();
  }
  void TearDown() override {
    ComposedGameTest::TearDown();
    content::UseAdSettings({});
    engine::SystemClock::SetFixedUtc(std::nullopt);
  }
  // A fresh game on the same data folder whose house ads fill and fail as given.
  void Reboot(const HouseAdSettings& settings) {
    ShutDown();
    content::UseAdSettings(settings);
    Boot();
    Configure();
  }
  void Configure() {
    Live<GameConfigController>().levelAllowInterstitial = 1;
  }
  void Pass(const std::string& script) {
    const auto& run = Play(script);
    ASSERT_TRUE(run.Passed()) << run.Failure();
  }
  static AdMediationManager& Ads() { return Live<AdMediationManager>(); }
  // The analytics events of this data folder by name, oldest first.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(data.Path() / LocalAnalytics::FileName);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      // The primary service's copy; the other services get theirs in their own shapes.
      if (event["service"] == "primary" && event["name"] == name) found.push_back(event["params"]);
    }
    return found;
  }
  // The answers a reward request gave, in order.
  std::vector<bool> rewards;
  void AskForReward() {
    AdHelper::ShowReward([this](bool rewarded) { rewards.push_back(rewarded); });
  }
};

TEST_F(AdsInTheGame, AMapWonShowsAnInterstitialThatClosesAfterItsCountdownAndIsCounted) {
  Pass(std::string(WinMapOne) +
       "expect ad interstitial\n"
       "expect HouseAd/CloseButton hidden\n"
       "back\n"
       "expect ad interstitial\n"
       "wait 5\n"
       "tap HouseAd/CloseButton\n"
       "wait 1\n"
       "expect ad none\n" +
       std::string(ThroughWinScreen) +
       "expect PopupMainMenu visible\n"
       "expect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>\n");
  EXPECT_EQ(engine::KeyValueStore::GetInt(AdMediationManager::TotalInterstitialKey), 1);
  EXPECT_EQ(Events("inters_success").size(), 1u);
  const std::vector<nlohmann::json> shown = Events("af_inters");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["mode"], "Classic");
  EXPECT_EQ(Events("ad_impression").empty(), false) << "a shown ad is a paid impression";

  // The count outlives the run.
  Reboot({});
  EXPECT_EQ(Ads().totalInterstitialAds, 1);
}

TEST_F(AdsInTheGame, InterstitialsKeepTheirDistanceOnTheDeviceClockAndAWatchedRewardRestartsIt) {
  Ads().InterstitialFrequency = 30;
  Pass(std::string(WinMapOne) + "expect ad interstitial\nwait 5\ntap HouseAd/CloseButton\nwait 1\n" + ThroughWinScreen);
  engine::SystemClock::AdvanceFixed(engine::TimeSpan::FromSeconds(20));
  Pass("tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nsolve\nwait 4\nsolve\nwait 2.5\n"
       "expect ad none\n" +
       std::string(ThroughWinScreen) + "expect PopupMainMenu/LevelText text=Level <size=75><b>3</b></size>\n");
  EXPECT_EQ(engine::KeyValueStore::GetInt(AdMediationManager::TotalInterstitialKey), 1);

  // Long past the last interstitial, but a reward was earned 10 s before this win.
  engine::SystemClock::AdvanceFixed(engine::TimeSpan::FromSeconds(60));
  AskForReward();
  Pass("expect ad rewarded\nwait 10.5\ntap HouseAd/CloseButton\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nsolve\nwait 4\nsolve\n");
  ASSERT_EQ(rewards, std::vector<bool>{true});
  engine::SystemClock::AdvanceFixed(engine::TimeSpan::FromSeconds(10));
  Pass("wait 2.5\nexpect ad none\n" + std::string(ThroughWinScreen) + "expect PopupMainMenu visible\n");
}

TEST_F(AdsInTheGame, ARewardComesOnlyWhenTheAdIsWatchedToItsEndAndEveryRequestIsAnswered) {
  Pass("wait 1\nexpect PopupMainMenu visible\n");
  AskForReward();
  Pass("expect ad rewarded\n"
       "expect HouseAd/CloseButton visible\n"
       "wait 10.5\n"
       "expect HouseAd/Countdown text=Reward earned!\n"
       "tap HouseAd/CloseButton\n"
       "wait 1\n"
       "expect ad none\n");
  EXPECT_EQ(rewards, std::vector<bool>{true});

  AskForReward();
  Pass("expect ad rewarded\nwait 3\ntap HouseAd/CloseButton\nwait 1\nexpect ad none\n");
  EXPECT_EQ(rewards, (std::vector<bool>{true, false})) << "closed early: no reward, and the caller hears so";
  EXPECT_EQ(engine::KeyValueStore::GetInt(AdMediationManager::TotalRewardedKey), 2);
  EXPECT_EQ(Events("rewarded_success").size(), 1u);

  // The rotation moved to the second unit after two shows.
  EXPECT_EQ(Ads().currentRewardedAdId, Ads().RewardedAdIds.at(1));
}

// The banner strip shows on the menu and in a level, and the level's bottom bar sits above it.
TEST_F(AdsInTheGame, TheLevelScreenStaysClearOfTheBanner) {
  Pass("wait 1\nexpect HouseBanner visible\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nexpect HouseBanner visible\n");
  // An object's top or bottom edge in screen pixels, y growing downward.
  auto screenEdge = [](const char* name, bool top) {
    engine::GameObject* object = content::GameScriptRunner::FindVisible(name);
    const engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = object ? engine::Canvas::Of(*object) : nullptr;
    EXPECT_TRUE(rect && canvas) << name << " is not shown on the interface";
    if (!rect || !canvas) return 0.0f;
    const engine::Rect place = rect->WorldRect();
    return canvas->ToScreen(top ? place.max : place.min).y;
  };
  EXPECT_GT(AdMediationManager::GetBannerHeight(), 0);
  EXPECT_LT(screenEdge("GamePlayCanvas/BottomUI", false), screenEdge("HouseBanner", true))
      << "the bottom bar ends above the banner's top edge";
}

// Milestones are logged once, when the count they name moves onto them.
TEST_F(AdsInTheGame, AShownAdLogsTheMilestonesItReaches) {
  engine::KeyValueStore::SetInt(AdMediationManager::TotalInterstitialKey, 5);
  engine::KeyValueStore::SetInt(AdMediationManager::TotalRewardedKey, 2);
  engine::KeyValueStore::SetInt(AdMediationManager::TotalAppOpenKey, 2);
  Reboot({});
  Pass("wait 1\n");
  AskForReward();
  Pass("expect ad rewarded\nwait 10.5\ntap HouseAd/CloseButton\n");
  EXPECT_EQ(Events("campaign_ad_total_view_10").size(), 1u);
  EXPECT_EQ(Events("campaign_ad_reward_view_3").size(), 1u);
  EXPECT_TRUE(Events("campaign_ad_inter_view_5").empty()) << "the interstitial count did not move";
  EXPECT_EQ(Events("af_rewarded").size(), 1u);
}

// The ask popup's watch button is pressable only with an ad ready; pressed while none is, its cover
// says so; pressed with one ready, it plays the ad and the reward reaches the popup's caller.
TEST_F(AdsInTheGame, TheWatchButtonOffersTheAdOnlyWhileOneIsReady) {
  auto ask = [this] {
    auto* popup = TopCanvas::As<PopupAskAd>(Live<TopCanvas>().popupAskAdOpenHole.Get());
    ASSERT_NE(popup, nullptr);
    popup->Show("Watch an ad for a free hole?", [this] { AskForReward(); });
  };
  HouseAdSettings none;
  none.fill = 0;
  Reboot(none);
  Pass("wait 1\n");
  ask();
  Pass("wait 0.6\n"
       "tap PopupAskAdOpenHole/WatchButton\n"
       "wait 0.6\n"
       "expect PopupAdNotify/Text text=Ad not ready\n"
       "tap PopupAdNotify/CloseButton\n"
       "wait 0.3\n"
       "expect PopupAdNotify hidden\n");
  EXPECT_TRUE(rewards.empty()) << "nothing was asked of the ad layer";

  Reboot({});
  Pass("wait 1\n");
  ask();
  Pass("wait 0.6\n"
       "expect PopupAskAdOpenHole/BlackImg hidden\n"
       "tap PopupAskAdOpenHole/WatchButton\n"
       "wait 0.1\n"
       "expect ad rewarded\n"
       "wait 10.5\n"
       "tap HouseAd/CloseButton\n");
  EXPECT_EQ(rewards, std::vector<bool>{true});
}

TEST_F(AdsInTheGame, WithNoFillEveryAdGatedOfferFailsCleanlyAndAWholeMapPlaysOn) {
  HouseAdSettings none;
  none.fill = 0;
  Reboot(none);
  Pass(std::string(WinMapOne) +
       "expect ad none\n"
       "expect HouseBanner hidden\n" +
       std::string(ThroughWinScreen) +
       "expect PopupMainMenu visible\n"
       "expect PopupMainMenu/LevelText text=Level <size=75><b>2</b></size>\n");
  AskForReward();
  EXPECT_EQ(rewards, std::vector<bool>{false});
  Pass("wait 0.3\nexpect Toast/Text text=Ad not ready!\nexpect ad none\n");
  EXPECT_FALSE(engine::KeyValueStore::HasKey(AdMediationManager::TotalInterstitialKey));
}

TEST_F(AdsInTheGame, AnAdThatFailsToShowIsNotCountedAndItsCallerHearsNotShown) {
  HouseAdSettings failing;
  failing.displayFail = 1;
  Reboot(failing);
  Pass("wait 1\n");
  std::vector<bool> closed;
  AdMediationManager::ShowInterstitialAd([&closed](bool shown) { closed.push_back(shown); });
  AskForReward();
  EXPECT_EQ(closed, std::vector<bool>{false});
  EXPECT_EQ(rewards, std::vector<bool>{false});
  Pass(std::string(WinMapOne) + "expect ad none\n" + ThroughWinScreen + "expect PopupMainMenu visible\n");
  EXPECT_FALSE(engine::KeyValueStore::HasKey(AdMediationManager::TotalInterstitialKey));
  EXPECT_FALSE(engine::KeyValueStore::HasKey(AdMediationManager::TotalRewardedKey));
}

TEST_F(AdsInTheGame, FailedLoadsAreRetriedAfterDoublingWaitsUpToAMinuteAndAHalf) {
  HouseAdSettings failing;
  failing.loadFail = 1;
  Reboot(failing);
  Play("wait 10\n");
  // Offers asked for while a retry waits do not start a second chain of retries.
  for (int i = 0; i < 3; ++i) AdMediationManager::ShowInterstitialAd(nullptr);
  Play("wait 250\n", 260);
  std::vector<double> at;
  for (const HouseAds::LoadRequest& request : Live<HouseAds>().loadRequests) {
    if (request.kind == AdKind::Interstitial) at.push_back(request.at);
  }
  const double waits[] = {2, 4, 8, 16, 32, 64, 64};
  ASSERT_GE(at.size(), std::size(waits) + 1);
  for (size_t i = 0; i < std::size(waits); ++i) {
    // Each try takes the provider's load time before it fails; a frame of slack either way.
    EXPECT_NEAR(at[i + 1] - at[i] - HouseAds::LoadSeconds, waits[i], 0.05) << "wait after failure " << i + 1;
  }
  EXPECT_EQ(Ads().Interstitial_RetryAttempt, static_cast<int>(at.size()));
}

TEST_F(AdsInTheGame, AnAppOpenAdShowsOnReturningAfterMoreThanTenSecondsAway) {
  Pass("wait 1\nexpect PopupMainMenu visible\n");
  Ads().IsAppOpenAdEnabled = true;
  auto awayFor = [this](double seconds) {
    app->GetInput().QueueApplicationPause(true);
    Pass("wait 0.1\n");
    engine::SystemClock::AdvanceFixed(engine::TimeSpan::FromSeconds(seconds));
    app->GetInput().QueueApplicationPause(false);
  };
  awayFor(8);
  Pass("wait 0.1\nexpect ad none\n");
  awayFor(12);
  Pass("wait 0.1\nexpect ad app-open\nwait 3\ntap HouseAd/CloseButton\nwait 0.1\nexpect ad none\n");
  EXPECT_EQ(engine::KeyValueStore::GetInt(AdMediationManager::TotalAppOpenKey), 1);
  // Just after an interstitial or rewarded show, app-open ads wait 2 s of game time.
  AskForReward();
  EXPECT_FALSE(Ads().IsAppOpenAdAllowedToShow);
  Pass("wait 2.1\n");
  EXPECT_TRUE(Ads().IsAppOpenAdAllowedToShow);
}

// Loading copies a fetched configuration into the ad layer and then, except on the very first start,
// shows one app-open ad before the menu.
TEST_F(AdsInTheGame, LoadingShowsAnAppOpenAdOnLaterStartsOnceTheConfigurationTurnsThemOn) {
  std::ofstream(data.Path() / content::RemoteConfigFileName, std::ios::binary)
      << R"({"enableAppOpenAd": true, "showAppOpenAdOnFirstOpen": false, "interstitialFrequency": 45})";
  auto fetched = [this] {
    ShutDown();
    Boot();
    Configure();
  };
  fetched();
  Pass("wait config\nwait 2\nexpect ad none\nexpect PopupMainMenu visible\n");
  EXPECT_TRUE(Ads().IsAppOpenAdEnabled);
  EXPECT_EQ(Ads().InterstitialFrequency, 45);

  fetched();
  // The ad takes every tap: the menu's play button under it does not react.
  Pass("wait config\nwait 0.5\nexpect ad app-open\nexpect PopupMainMenu hidden\n"
       "wait 1.3\nexpect PopupMainMenu visible\ntap PlayButton\nwait 0.5\nexpect ad app-open\nexpect PopupMainMenu visible\n"
       "wait 1.5\ntap HouseAd/CloseButton\nwait 0.5\nexpect ad none\nexpect PopupMainMenu visible\n");
  EXPECT_EQ(engine::KeyValueStore::GetInt(AdMediationManager::TotalAppOpenKey), 1);
}

}  // namespace
}  // namespace game

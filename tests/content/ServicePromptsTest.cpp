#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/GameScriptRunner.h"
#include "engine/platform/UrlOpener.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/services/InternetChecker.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/StoreLinks.h"
#include "support/ComposedGameTest.h"
#include "support/LocalListener.h"

namespace content {
namespace {

// Boots to the menu and wins map 1 (both sub-levels), which makes level 2 the highest reached, and
// leaves the win screen: the rating question comes as the gem chest's reveal is dismissed.
constexpr const char* WinMapOne =
    "wait 1\n"
    "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\n"
    "wait 3\n"
    "solve\n"
    "wait 4\n"
    "solve\n"
    "wait 4\ntap PopupWin/NextButton\nwait 3\ntap PopupWin/ClaimButton\nwait 0.6\n"
    "tap PopupReceiveReward/TapToContinue\n";

class ServicePrompts : public testing_support::ComposedGameTest {
 protected:
  void SetUp() override {
    engine::UrlOpener::ClearRequests();
    ComposedGameTest::SetUp();
  }
  void TearDown() override {
    ComposedGameTest::TearDown();
    game::InternetChecker::endpoints.clear();
    engine::UrlOpener::ClearRequests();
  }

  // The tuning values of the running game, as a remote configuration would set them.
  static void Configure(const std::function<void(game::GameConfigController&)>& set) {
    game::GameConfigController* config = game::GameConfigController::Instance();
    ASSERT_NE(config, nullptr);
    set(*config);
  }
  static int HighestLevel() {
    game::SaveController* save = game::SaveController::Instance();
    if (!save) return -1;
    const game::SaveData& data = save->GetSaveData();
    return data.levelSaveData ? data.levelSaveData->highestLevel : -1;
  }

  // Runs the game until `done` holds, for at most `seconds` of game time and half a minute of wall
  // time (a probe's answer comes on the wall clock); false when it never held.
  bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& eachFrame = {}) {
    const double limit = engine::Time::UnscaledTime() + seconds;
    const auto wall = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool held = false;
    app->Run(-1, [&] {
      if (eachFrame) eachFrame();
      held = done();
      return held || engine::Time::UnscaledTime() > limit || std::chrono::steady_clock::now() > wall;
    });
    return held;
  }
  static bool Shown(const char* name) { return GameScriptRunner::FindVisible(name) != nullptr; }

  // Events the primary service received; the other services get their own copies.
  int AnalyticsEvents(const std::string& name) const {
    std::ifstream in(std::filesystem::path(data.String()) / game::LocalAnalytics::FileName);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      count += line.find("\"service\":\"primary\"") != std::string::npos &&
               line.find("\"name\":\"" + name + "\"") != std::string::npos;
    }
    return count;
  }
};

// The question comes once per save, as the player leaves the win of the configured level, and is on
// the disk at once: neither reaching that level again nor a new run asks again. Until later shows,
// back does not dismiss it either. Three stars with four needed count the tap and only close.
TEST_F(ServicePrompts, TheRatingQuestionComesOncePerSave) {
  Configure([](game::GameConfigController& c) { c.levelShowRating = 2; });
  const auto& won = Play(WinMapOne);
  ASSERT_TRUE(won.Passed()) << won.Failure();
  ASSERT_TRUE(RunUntil([] { return Shown("PopupRating"); }, 10));
  EXPECT_EQ(HighestLevel(), 2);
  EXPECT_TRUE(Shown("PopupMainMenu"));
  game::SaveData stored;
  ASSERT_TRUE(game::SaveDataJson::FromText(game::PersistentValues::SaveText().value_or(""), stored, nullptr));
  EXPECT_TRUE(stored.askedRating) << "written as it was asked";

  const auto& rated = Play(
      "expect PopupRating/LaterButton hidden\n"
      "back\n"
      "expect PopupRating visible\n"
      "wait 0.8\n"
      "expect PopupRating/LaterButton hidden\n"
      "wait 0.2\n"
      "expect PopupRating/LaterButton visible\n"
      "tap Star3Button\n"
      "wait 0.1\n"
      "expect Star3Button/Selected visible\n"
      "expect Star1Button/Selected visible\n"
      "expect Star4Button/Selected hidden\n"
      "tap RateButton\n"
      "wait 0.5\n"
      "expect PopupRating hidden\n"
      "expect opened none\n"
      "expect PopupMainMenu visible\n");
  ASSERT_TRUE(rated.Passed()) << rated.Failure();
  EXPECT_EQ(AnalyticsEvents("Rate_Box_tap"), 1);

  // The same save reaching the configured level again, in a new run: nothing is asked.
  ShutDown();
  Boot();
  Configure([](game::GameConfigController& c) { c.levelShowRating = 3; });
  const auto& again = Play(
      "wait 1\n"
      "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\n"
      "wait 3\n"
      "expect level Level 2-1\n"
      "solve\n"
      "wait 4\n"
      "solve\n" +
      std::string(ThroughWinScreen) +
      "expect PopupMainMenu visible\n"
      "expect PopupRating hidden\n"
      "expect opened none\n");
  ASSERT_TRUE(again.Passed()) << again.Failure();
  EXPECT_EQ(HighestLevel(), 3);
}

// Enough stars lead on to the review; this machine has no review sheet, so the store page opens.
// Later on a new question only closes it.
TEST_F(ServicePrompts, FiveStarsOpenTheStorePage) {
  Configure([](game::GameConfigController& c) { c.levelShowRating = 2; });
  const auto& won = Play(WinMapOne);
  ASSERT_TRUE(won.Passed()) << won.Failure();
  ASSERT_TRUE(RunUntil([] { return Shown("PopupRating"); }, 10));
  const auto& rated = Play(
      "wait 0.6\n"
      "tap Star5Button\n"
      "tap RateButton\n"
      "wait 0.5\n"
      "expect PopupRating hidden\n"
      "expect opened https://store.example/apps/details?id=com.plankdrop.game\n");
  ASSERT_TRUE(rated.Passed()) << rated.Failure();
  EXPECT_EQ(AnalyticsEvents("Rate_Box_tap"), 1);
}

// The configuration's request shows the offer over the menu: update opens the store page and
// closes, later only closes. More games in the settings opens the developer's page.
TEST_F(ServicePrompts, TheUpdateOfferAndTheStoreButtons) {
  const auto& boot = Play("wait 0.1\nexpect VersionInfo text=Version: 0.1.0\nwait 1\nexpect PopupUpdate hidden\n");
  ASSERT_TRUE(boot.Passed()) << boot.Failure();
  game::EventSystemServiceStatic::DispatchAll(game::GameConstant::BatchEventName::OnShowUpdatePopup);
  const auto& update = Play(
      "wait 0.6\n"
      "expect PopupUpdate visible\n"
      "tap UpdateButton\n"
      "wait 0.1\n"
      "expect PopupUpdate hidden\n"
      "expect opened " + game::StoreLinks::DetailsPage() + "\n");
  ASSERT_TRUE(update.Passed()) << update.Failure();

  game::EventSystemServiceStatic::DispatchAll(game::GameConstant::BatchEventName::OnShowUpdatePopup);
  const auto& later = Play(
      "wait 0.6\n"
      "tap PopupUpdate/LaterButton\n"
      "wait 0.1\n"
      "expect PopupUpdate hidden\n"
      "expect opened none\n"
      "tap SettingsButton\n"
      "wait 0.6\n"
      "tap MoreGamesButton\n"
      "wait 0.1\n"
      "expect opened " + game::StoreLinks::developerPage + "\n");
  ASSERT_TRUE(later.Passed()) << later.Failure();
}

class Connectivity : public ServicePrompts {
 protected:
  void BootProbing(std::vector<engine::ReachabilityProbe::Endpoint> endpoints) {
    ShutDown();
    game::InternetChecker::endpoints = std::move(endpoints);
    Boot();
    Configure([](game::GameConfigController& c) { c.checkInternet = true; });
  }
  static constexpr float Bound = 2 + 3 + 0.1f;  // CheckDelay + MaxResponseTime and a frame
};

// Losing the connection covers the game within a check's pause and answer time, holds the back key
// and taps, and the next successful check uncovers it.
TEST_F(Connectivity, TheNoConnectionPanelFollowsTheProbedPort) {
  testsupport::LocalListener listener;
  ASSERT_TRUE(listener.listening());
  BootProbing({{"127.0.0.1", listener.port()}});
  auto accept = [&listener] { listener.Accept(); };
  EXPECT_FALSE(RunUntil([] { return Shown("PopupCheckInternet"); }, 6, accept));
  EXPECT_TRUE(Shown("PopupMainMenu"));
  EXPECT_GT(listener.accepted(), 0) << "the probe connected";

  listener.Close();
  double from = engine::Time::UnscaledTime();
  ASSERT_TRUE(RunUntil([] { return Shown("PopupCheckInternet"); }, 10));
  EXPECT_LE(engine::Time::UnscaledTime() - from, Bound);
  EXPECT_FALSE(game::InternetChecker::InternetAvailable);
  const auto& blocked = Play(
      "expect InternetOverlay visible\n"
      "back\n"
      "wait 0.6\n"
      "expect PopupQuitGame hidden\n"
      "tap PlayButton\n"
      "wait 2\n"
      "expect PopupSelectBoosterPreLevel hidden\n"
      "expect PopupMainMenu visible\n"
      "expect PopupCheckInternet visible\n");
  ASSERT_TRUE(blocked.Passed()) << blocked.Failure();

  ASSERT_TRUE(listener.Listen(listener.port()));
  from = engine::Time::UnscaledTime();
  ASSERT_TRUE(RunUntil([] { return !Shown("PopupCheckInternet"); }, 10, accept));
  EXPECT_LE(engine::Time::UnscaledTime() - from, Bound);
  EXPECT_TRUE(game::InternetChecker::InternetAvailable);
  const auto& play = Play("expect InternetOverlay hidden\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nexpect level Level 1-1\n");
  ASSERT_TRUE(play.Passed()) << play.Failure();
}

// With no endpoint configured nothing is probed and the game plays, whatever the configuration asks.
TEST_F(Connectivity, WithNoEndpointNothingBlocks) {
  BootProbing({});
  const auto& play = Play("wait 6\nexpect PopupCheckInternet hidden\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nexpect level Level 1-1\n");
  ASSERT_TRUE(play.Passed()) << play.Failure();
  EXPECT_TRUE(game::InternetChecker::InternetAvailable);
  const std::vector<game::InternetChecker*> checkers = engine::SceneManager::FindObjectsOfType<game::InternetChecker>();
  ASSERT_EQ(checkers.size(), 1u);
  EXPECT_EQ(checkers.front()->probesStarted, 0);
}

// A port nobody listens on refuses the connection, which is no answer; with the switch off the game
// still plays.
TEST_F(Connectivity, ARefusedPortIsOfflineButOnlyTheSwitchBlocks) {
  uint16_t closed = 0;
  {
    testsupport::LocalListener taken;
    closed = taken.port();
  }
  BootProbing({{"127.0.0.1", closed}});
  Configure([](game::GameConfigController& c) { c.checkInternet = false; });
  ASSERT_TRUE(RunUntil([] { return !game::InternetChecker::InternetAvailable; }, 10));
  const auto& play = Play("wait 1\nexpect PopupCheckInternet hidden\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nexpect level Level 1-1\n");
  ASSERT_TRUE(play.Passed()) << play.Failure();

  BootProbing({{"127.0.0.1", closed}});
  ASSERT_TRUE(RunUntil([] { return Shown("PopupCheckInternet"); }, Bound));
}

}  // namespace
}  // namespace content

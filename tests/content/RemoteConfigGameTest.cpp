#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "content/Services.h"
#include "game/economy/GameConfigController.h"
#include "game/levels/LevelController.h"
#include "game/services/LocalAnalytics.h"
#include "support/ComposedGameTest.h"
#include "support/LocalHttpServer.h"

namespace content {
namespace {

using testing_support::LocalHttpServer;

// The whole game booted with a remote configuration source of the test's own: a server on 127.0.0.1
// or a file in the data folder.
class RemoteConfigGame : public testing_support::ComposedGameTest {
 protected:
  void BootFrom(const std::string& source) {
    ShutDown();
    remoteConfig = source;
    Boot();
  }
  void WriteDataFile(const std::string& text) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data.Path() / RemoteConfigFileName, std::ios::binary) << text;
  }
  // Boots to the menu within the loading screen's eight seconds of game time.
  void ReachMenu() {
    const auto& boot = Play("wait 9\nexpect PopupMainMenu visible\n");
    ASSERT_TRUE(boot.Passed()) << boot.Failure();
  }
  std::string Analytics() const {
    std::ifstream in(data.Path() / game::LocalAnalytics::FileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Logged(const std::string& part) const {
    for (const Entry& e : logged) {
      if (e.message.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // The game made these managers at boot; a game without them is a failed test, not a crash.
  static game::GameConfigController& Config() { return Made(game::GameConfigController::Instance()); }
  static game::LevelController& Levels() { return Made(game::LevelController::Instance()); }
  template <class T>
  static T& Made(T* manager) {
    if (!manager) throw std::logic_error("the game has no such manager");
    return *manager;
  }
};

TEST_F(RemoteConfigGame, AServedConfigurationIsFetchedAndApplied) {
  LocalHttpServer server(200, R"({"interstitialFrequency": 17, "levelShowRating": 3, "unknownKey": 1,
                                   "levelAdjustment": "[{\"swap\": \"1-2\", \"remove\": \"39,40\"}]"})");
  BootFrom(server.Url());
  const auto& run = Play(
      "wait 9\n"
      "expect PopupMainMenu visible\n"
      "wait config\n"
      "expect config interstitialFrequency=17\n"
      "expect config levelShowRating=3\n"
      "expect config fetchCompleted=true\n"
      "expect config enableAppOpenAd=true\n");
  ASSERT_TRUE(run.Passed()) << run.Failure();
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(Levels().totalLevel, 48) << "two of the 50 shipped maps were removed";
  EXPECT_EQ(Config().GetLevelIndexAfterSwap(1), 2);
  EXPECT_TRUE(Logged("[GameConfigController] Ignored keys this game does not read: unknownKey"));
  const std::string analytics = Analytics();
  EXPECT_NE(analytics.find("remote_config_fetch_complete"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find("\"Success\""), std::string::npos) << analytics;
}

// A source that fails in any way leaves every built-in value, says why, and does not hold the menu up.
TEST_F(RemoteConfigGame, AFailedSourceLeavesTheBuiltInValues) {
  LocalHttpServer missing(404, "");
  LocalHttpServer broken(200, R"({"interstitialFrequency": 17,)");
  const struct {
    std::string source;
    const char* reason;
  } cases[] = {
      {"", "no remote configuration source: no --remote-config and no remote_config.json"},
      {missing.Url(), "HTTP status 404"},
      {broken.Url(), "Fetch result: Error (the configuration"},
      {"http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/config.json", "onnect"},
      {(data.Path() / "absent.json").string(), "absent.json' does not exist"},
      {(data.Path() / "large.json").string(), "large.json' is larger than 262144 bytes"},
  };
  std::filesystem::create_directories(data.Path());
  std::ofstream(data.Path() / "large.json") << "{\"levelShowRating\": 9, \"pad\": \"" << std::string(300000, 'x') << "\"}";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    logged.clear();
    BootFrom(c.source);
    ReachMenu();
    // The worker may still be on its way; the game keeps running until it has answered.
    const auto& waited = Play("wait config\n");
    EXPECT_TRUE(waited.Passed()) << waited.Failure();
    EXPECT_FALSE(Config().fetchCompleted);
    EXPECT_EQ(Config().interstitialFrequency, 60);
    EXPECT_EQ(Levels().totalLevel, 50);
    EXPECT_TRUE(Logged("Fetch result: Error")) << "no failure was reported";
    EXPECT_TRUE(Logged(c.reason)) << "no line names " << c.reason;
  }
}

// A server that never answers: loading ends at its eight seconds of game time while the worker waits;
// the three-second limit then ends the fetch in real time and nothing is applied.
TEST_F(RemoteConfigGame, AServerThatNeverAnswersTimesOutWhileThePlayerIsOnTheMenu) {
  LocalHttpServer silent(LocalHttpServer::Silent());
  BootFrom(silent.Url());
  const auto started = std::chrono::steady_clock::now();
  ReachMenu();
  while (!Config().fetchEnded && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
    app->Run(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_TRUE(Config().fetchEnded);
  EXPECT_GE(waited, 2.5) << "the worker gave up before its three seconds";
  EXPECT_FALSE(Config().fetchCompleted);
  EXPECT_TRUE(Logged("no answer within 3000 ms"));
  EXPECT_EQ(Config().levelShowRating, 5);
}

TEST_F(RemoteConfigGame, TheDataFoldersFileIsTheSourceWhenNoneIsGiven) {
  WriteDataFile(R"({"levelShowRating": 8, "delayShowInterPopupWin": 1.8, "priceGemUnlockTheme": -4})");
  BootFrom("");
  ReachMenu();
  const auto& run = Play(
      "wait config\n"
      "expect config levelShowRating=8\n"
      "expect config delayShowInterPopupWin=1\n"
      "expect config priceGemUnlockTheme=10\n");
  ASSERT_TRUE(run.Passed()) << run.Failure();
  EXPECT_TRUE(Logged("[GameConfigController] priceGemUnlockTheme: -4 is outside 1..1000000"));
}

}  // namespace
}  // namespace content

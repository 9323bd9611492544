/*
 * Runs the composed game through play scripts and checks the analytics lines it appends to a file
 * in its data folder. Each test plays to a known point, reads the file again and filters it by
 * service, kind and name. Where only later events matter, the line count is noted first and passed
 * to Of as the starting offset. The same game event is checked separately for each service,
 * because each one records it in its own shape. The last fixture delays one service to test the
 * order of held calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/KeyValueStore.h"
#include "game/services/CloudAnalyticsManager.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/QuarnServices.h"
#include "support/ComposedGameTest.h"

namespace content {
namespace {

using nlohmann::json;

// The whole game writing its analytics to its data folder, read back line by line.
class AnalyticsGame : public testing_support::ComposedGameTest {
 protected:
  // The file is read afresh on each call, so a result is a snapshot and does not grow as the game
  // runs on. A missing file gives an empty list, while a line that is not valid JSON throws and
  // fails the test.
  std::vector<json> Lines() const {
    std::vector<json> lines;
    std::ifstream in(data.Path() / game::LocalAnalytics::FileName);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
  // The lines of one service, from line `from` of the file on.
  std::vector<json> Of(const std::string& service, size_t from = 0) const {
    std::vector<json> of;
    const std::vector<json> lines = Lines();
    // The offset counts lines of all services together, so it must come from Lines().size(), not
    // from the size of a filtered list. An offset at or past the end gives an empty result.
    for (size_t i = from; i < lines.size(); ++i) {
      if (lines[i]["service"] == service) of.push_back(lines[i]);
    }
    return of;
  }
  static std::vector<std::string> Names(const std::vector<json>& lines, const std::string& kind = "") {
    std::vector<std::string> names;
    for (const json& line : lines) {
      // An empty kind keeps every line, whatever its kind.
      if (kind.empty() || line["kind"] == kind) names.push_back(line["name"]);
    }
    return names;
  }
  // The first such line; null when there is none.
  static json Find(const std::vector<json>& lines, const std::string& kind, const std::string& name) {
    for (const json& line : lines) {
      // On const json, operator[] requires the key to exist, so each line searched must carry both
      // kind and name.
      if (line["kind"] == kind && line["name"] == name) return line;
    }
    // The nullptr becomes a JSON null, which callers test with is_null() before they read fields.
    return nullptr;
  }
  // Boots to the menu and lets the primary service's worker answer.
  void ToTheMenu() {
    const auto& menu = Play("wait 1\nexpect PopupMainMenu visible\n");
    ASSERT_TRUE(menu.Passed()) << menu.Failure();
    // The worker answers in real time, so each round runs the game a step and also sleeps for a
    // millisecond. The 5000 rounds bound the wait, so a service that never gets ready fails the
    // check below instead of hanging the test.
    for (int i = 0; i < 5000 && !game::CloudAnalyticsManager::IsServiceReady(); ++i) {
      app->Run(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(game::CloudAnalyticsManager::IsServiceReady());
  }
};

// The first launch is told to the second and third services and sets the level maximums; every
// launch counts itself, and the second one is the first campaign session.
TEST_F(AnalyticsGame, TheFirstAndTheSecondLaunchAreEachReported) {
  ToTheMenu();
  std::vector<std::string> steps;
  for (const auto& entry : logged) {
    // The prefix is 27 characters long, including its last space, so substr(27) leaves just the
    // name of the step.
    if (entry.message.rfind("[QuarnServices] Initialize ", 0) == 0) steps.push_back(entry.message.substr(27));
  }
  // The whole list is compared in order, so adding, dropping or moving a start-up step means
  // changing it here too.
  EXPECT_EQ(steps, (std::vector<std::string>{"InternetChecker", "AttributionManager", "EventAnalyticsManager",
                                             "DesignAnalyticsManager", "CloudAnalyticsManager", "SocialSdkManager",
                                             "AdMediationManager", "FirstOpen", "AppOpen"}));

  const std::vector<json> primary = Of("primary");
  ASSERT_FALSE(Find(primary, "event", "app_open").is_null());
  // Comparing the whole params object also fails on an extra field, not just on a wrong count.
  EXPECT_EQ(Find(primary, "event", "app_open")["params"], json({{"count", 1}}));
  EXPECT_FALSE(Find(primary, "event", "d0_first_open").is_null());
  EXPECT_TRUE(Find(primary, "event", "first_open").is_null()) << "first_open is for the second and third services";
  for (const char* service : {"primary", "second"}) {
    for (const char* property : {"level_max", "level_art_max", "level_hard_max"}) {
      // The maximums are checked for the primary and second services only, and the value is the
      // string "1", not a number.
      const json set = Find(Of(service), "user_property", property);
      ASSERT_FALSE(set.is_null()) << service << " " << property;
      EXPECT_EQ(set["params"]["value"], "1");
    }
  }
  EXPECT_FALSE(Find(Of("second"), "event", "first_open").is_null());
  EXPECT_FALSE(Find(Of("third"), "design", "first_open").is_null());
  // The third service carries a parameter inside the event name, as event:parameter:value.
  EXPECT_FALSE(Find(Of("third"), "design", "app_open:count:1").is_null());
  // The second service gets its parameters as one string of key=value pairs, each closed by a
  // semicolon.
  EXPECT_EQ(Find(Of("second"), "event", "app_open")["params"]["values"], "count=1;");
  EXPECT_EQ(Names(Of("social")), std::vector<std::string>{"activate_app"});
  EXPECT_EQ(Names(Of("attribution"), "event"), std::vector<std::string>{}) << "no campaign session on the first launch";
  EXPECT_EQ(engine::KeyValueStore::GetInt("first_open"), 1);

  ShutDown();
  // Counted after the shutdown, so that anything written while closing still belongs to the first
  // run. The file is kept across the restart, and the second launch's lines follow from this
  // offset.
  const size_t firstRun = Lines().size();
  Boot();
  ToTheMenu();
  const std::vector<json> again = Of("primary", firstRun);
  ASSERT_FALSE(Find(again, "event", "app_open").is_null());
  EXPECT_EQ(Find(again, "event", "app_open")["params"], json({{"count", 2}}));
  EXPECT_FALSE(Find(again, "event", "campaign_session_2").is_null());
  // The attribution service reports nothing at count 1 and campaign_session_2 at count 2, and it
  // must be the only event there in this run.
  EXPECT_EQ(Names(Of("attribution", firstRun), "event"), std::vector<std::string>{"campaign_session_2"});
  EXPECT_TRUE(Find(again, "event", "d0_first_open").is_null()) << "day 0 is stamped once";
  EXPECT_TRUE(Find(again, "user_property", "level_max").is_null()) << "not a first launch";
  EXPECT_TRUE(Find(Of("second", firstRun), "event", "first_open").is_null());
  // The stored counter outlives the restart, so the second boot takes it from 1 to 2.
  EXPECT_EQ(engine::KeyValueStore::GetInt("app_open"), 2);
}

// Starting the hub again in the same run counts nothing twice.
TEST_F(AnalyticsGame, TheServicesStartOnceARun) {
  ToTheMenu();
  const size_t boot = Lines().size();
  ASSERT_NE(game::QuarnServices::Instance(), nullptr);
  game::QuarnServices::Instance()->Initialize();
  // Half a second of play gives a wrongly repeated start time to write its lines before the count
  // is compared.
  Play("wait 0.5\n");
  EXPECT_EQ(Lines().size(), boot);
  EXPECT_EQ(engine::KeyValueStore::GetInt("app_open"), 1);
  // Exactly one warning shows that the second call was turned away and that the start at boot
  // raised none.
  EXPECT_EQ(CountLogged(engine::LogLevel::Warning, "[QuarnServices] already initialised; the services start once a run"), 1);
}

// A map won from the menu: each sub-level starts and ends in each service's shape, and the win
// raises the classic maximum.
TEST_F(AnalyticsGame, AMapWinReportsItsLevelsInEachServicesShape) {
  ToTheMenu();
  const size_t boot = Lines().size();
  // One map holds two sub-levels, so the script solves twice, with a wait between for the second
  // to come up, and then goes through the win screen back to the menu.
  const auto& map = Play(
      "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\n"
      "wait 3\n"
      "solve\n"
      "wait 4\n"
      "solve\n" +
      std::string(ThroughWinScreen) +
      "expect PopupMainMenu visible\n");
  ASSERT_TRUE(map.Passed()) << map.Failure();

  const std::vector<json> primary = Of("primary", boot);
  // Starts and ends are gathered in file order, so index 0 is sub-level 1-1 and index 1 is 1-2.
  std::vector<json> starts, ends;
  for (const json& line : primary) {
    if (line["name"] == "level_start") starts.push_back(line["params"]);
    if (line["name"] == "level_end") ends.push_back(line["params"]);
  }
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(starts[0], json({{"level", 1}, {"level_mode", "Classic"}, {"map", "Level 1-1"}, {"level_phase", "1-1"}}));
  EXPECT_EQ(starts[1]["level_phase"], "1-2");
  EXPECT_EQ(ends[1]["map"], "Level 1-2");
  EXPECT_EQ(ends[1]["success"], 1);
  EXPECT_EQ(ends[1]["level_mode"], "Classic");
  // The play time varies with the run, so only a lower bound is checked.
  EXPECT_GE(ends[1]["playtime"].get<int>(), 1);
  const json raised = Find(primary, "user_property", "level_max");
  ASSERT_FALSE(raised.is_null());
  // The first launch set this maximum to 1; winning the map raises it to 2.
  EXPECT_EQ(raised["params"]["value"], "2");

  const std::vector<json> second = Of("second", boot);
  const json start = Find(second, "event", "level_start");
  ASSERT_FALSE(start.is_null());
  // This is a plain string comparison, so the order of the fields counts, unlike in the JSON
  // comparison for the primary service.
  EXPECT_EQ(start["params"]["values"], "level=1;level_mode=Classic;map=Level 1-1;level_phase=1-1;");
  std::vector<std::string> statuses;
  for (const json& line : second) {
    if (line["kind"] == "progression") {
      EXPECT_EQ(line["params"]["environment"], "Classic");
      // Both sub-levels report under level_1, because the progression name follows the map's level
      // and not its phase.
      EXPECT_EQ(line["name"], "level_1");
      statuses.push_back(line["params"]["status"]);
    }
  }
  // Two sub-levels give two pairs, and each must be completed before the next one starts.
  EXPECT_EQ(statuses, (std::vector<std::string>{"started", "completed", "started", "completed"}));
  ASSERT_FALSE(Find(second, "user_property", "level_max").is_null());
  EXPECT_EQ(Find(second, "user_property", "level_max")["params"]["value"], "2");

  const std::vector<json> third = Of("third", boot);
  // For the third service a level_end is split into one design event per field, so map and success
  // are looked up as separate names.
  EXPECT_FALSE(Find(third, "design", "level_end:map:Level 1-2").is_null());
  EXPECT_FALSE(Find(third, "design", "level_end:success:1").is_null());
  const json fields = Find(third, "design", "level_start");
  ASSERT_FALSE(fields.is_null());
  EXPECT_EQ(fields["params"]["map"], "Level 1-1") << "the map as custom fields";
  // The names alone cannot tell a start from an end: the four equal entries are the two pairs, and
  // the status is in the params.
  EXPECT_EQ(Names(third, "progression"),
            (std::vector<std::string>{"Classic:level_1", "Classic:level_1", "Classic:level_1", "Classic:level_1"}));
  EXPECT_EQ(Find(third, "progression", "Classic:level_1")["params"]["status"], "start");
}

// With the primary service's readiness put off, what the boot sent it arrives once it is ready, in
// the order it was sent.
class AnalyticsGameReadyLate : public AnalyticsGame {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so that the delay is already in force for whatever that starts.
    game::CloudAnalyticsManager::readyAfterSeconds = 3;
    AnalyticsGame::SetUp();
  }
  void TearDown() override {
    AnalyticsGame::TearDown();
    // The delay is a static that outlives the fixture, so it is put back to 0 or later tests in
    // the same process would wait as well.
    game::CloudAnalyticsManager::readyAfterSeconds = 0;
  }
};

TEST_F(AnalyticsGameReadyLate, BootCallsArriveAfterReadinessInCallOrder) {
  // The configuration fetch waits for the primary service, and the loading screen for the fetch.
  const auto& loading = Play("wait 1\nexpect PopupMainMenu hidden\n");
  ASSERT_TRUE(loading.Passed()) << loading.Failure();
  EXPECT_FALSE(game::CloudAnalyticsManager::IsServiceReady());
  // One second in, with readiness set for three, the calls for the primary service are held back
  // and none has reached the file.
  EXPECT_TRUE(Of("primary").empty());
  EXPECT_FALSE(Find(Of("second"), "event", "app_open").is_null()) << "the second service does not wait for the primary";

  // With the first wait this makes four seconds, past the three-second delay, so the fetch can
  // finish and the menu can open.
  const auto& menu = Play("wait 3\nexpect PopupMainMenu visible\n");
  ASSERT_TRUE(menu.Passed()) << menu.Failure();
  // The menu is already up, so this adds one more second of play and makes sure that the service
  // is ready before the file is read.
  ToTheMenu();
  const std::vector<json> primary = Of("primary");
  std::vector<std::string> order;
  for (const json& line : primary) {
    order.push_back(line["kind"].get<std::string>() + " " + line["name"].get<std::string>());
    // Even calls made during the boot must carry a value of at least 3, the delay set in SetUp,
    // which shows that they were not written before readiness.
    EXPECT_GE(line["t"].get<double>(), 3.0) << line.dump();
  }
  // Kind and name are joined because app_open occurs both as an event and as a user property, and
  // the list must tell them apart.
  EXPECT_EQ(order, (std::vector<std::string>{"user_property level_max", "user_property level_art_max",
                                             "user_property level_hard_max", "event app_open",
                                             "user_property app_open", "event d0_first_open",
                                             "event remote_config_fetch_complete", "event ad_impression"}))
      << "the fetch, which waits for the primary service, reports after the held calls, and the banner "
         "shown when loading ends after that";
}

}  // namespace
}  // namespace content

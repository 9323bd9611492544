/*
 * Drives the analytics front door against four real services whose output lands in an in-memory
 * recorder, and checks what each service sends. The fixture installs the recorder first, then
 * builds the services on child objects of one hub; tests log through AnalyticsManager or a
 * service, then read the recorded lines back by service name. The primary service becomes ready
 * only after an answer that arrives in real time, so tests that need it initialise it and run
 * frames until it is ready. Expected JSON is compared as dumped text, which makes the order of
 * parameters part of what is checked.
 */
#include "game/services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/services/AttributionManager.h"
#include "game/services/CloudAnalyticsManager.h"
#include "game/services/DesignAnalyticsManager.h"
#include "game/services/EventAnalyticsManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using nlohmann::ordered_json;

// Keeps what the services were sent in memory; its dependency check fails when told to.
class RecordingAnalytics final : public AnalyticsService {
 public:
  // One recorded call. The parameters use ordered_json so that a dump shows the keys in the order
  // the service wrote them; plain json would sort them by name.
  struct Line {
    std::string service, kind, name;
    ordered_json params;
  };

  void Record(std::string_view service, std::string_view kind, std::string_view name,
              const ordered_json& params) override {
    // The names arrive as views, which may point into strings that end with the call, so they are
    // copied into owned strings here.
    lines.push_back({std::string(service), std::string(kind), std::string(name), params});
  }
  std::string CheckDependencies() const override { return failure; }

  // Calls from all services share this one list in arrival order. Filtering it by service keeps
  // that order, which the tests about held calls depend on.
  std::vector<Line> lines;
  // The answer CheckDependencies() hands back. The test that uses it sets it before initialising
  // the primary service.
  std::string failure;
};

// The four analytics services on one object, sending to a recording writer.
class AnalyticsManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto recording = std::make_unique<RecordingAnalytics>();
    // The raw pointer is taken before the move, because Install() receives the ownership and
    // recording is empty afterwards.
    writer = recording.get();
    AnalyticsService::Install(std::move(recording));
    hub = engine::GameObject::Create("Services");
    primary = engine::GameObject::Create("Cloud", hub)->AddComponent<CloudAnalyticsManager>();
    second = engine::GameObject::Create("Event", hub)->AddComponent<EventAnalyticsManager>();
    third = engine::GameObject::Create("Design", hub)->AddComponent<DesignAnalyticsManager>();
    attribution = engine::GameObject::Create("Attribution", hub)->AddComponent<AttributionManager>();
  }
  void TearDown() override {
    // This delay is static and would carry over into the next test, so every test ends by setting
    // it back to 0.
    CloudAnalyticsManager::readyAfterSeconds = 0;
    // The services go before the writer is replaced, so the recorder is still installed while they
    // are torn down.
    engine::Object::DestroyImmediate(hub);
    AnalyticsService::Install(nullptr);
    EngineTest::TearDown();
  }

  // Frames of 0.02 s until the primary service is ready: its worker's answer comes in real time, so
  // the bound is generous and only a service that never gets ready reaches it.
  void RunUntilReady() {
    // At most 5000 frames, which is 100 s of game time and at least 5 s of real time. Both clocks
    // must move: frames let the service act on the answer, and the sleep gives the worker time to
    // produce it.
    for (int i = 0; i < 5000 && !CloudAnalyticsManager::IsServiceReady(); ++i) {
      Frame(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void StartReady() {
    // The second service is initialised too, because it holds back user properties until then. The
    // third and the attribution service record their calls in these tests without it.
    second->Initialize();
    primary->Initialize();
    RunUntilReady();
    ASSERT_TRUE(CloudAnalyticsManager::IsServiceReady());
  }

  // Returns copies, so a result taken earlier stays valid when more lines are recorded or the
  // writer's list is cleared.
  std::vector<RecordingAnalytics::Line> Of(const std::string& service) const {
    std::vector<RecordingAnalytics::Line> of;
    for (const auto& line : writer->lines) {
      if (line.service == service) of.push_back(line);
    }
    return of;
  }
  static std::vector<std::string> Names(const std::vector<RecordingAnalytics::Line>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines) names.push_back(line.name);
    return names;
  }

  // Not owned: it points at the recorder handed to Install() and is good until TearDown() installs
  // nullptr.
  RecordingAnalytics* writer = nullptr;
  engine::GameObject* hub = nullptr;
  CloudAnalyticsManager* primary = nullptr;
  EventAnalyticsManager* second = nullptr;
  DesignAnalyticsManager* third = nullptr;
  AttributionManager* attribution = nullptr;
};

TEST_F(AnalyticsManagerTest, EachFormOfAnEventReachesEachServiceInItsShape) {
  StartReady();
  // The three value types are there to show the difference between services: the primary keeps a
  // number, a string and a fraction as JSON types, while the second flattens them to text, as in
  // "a=1;b=t;r=0.5;".
  AnalyticsManager::LogEvent("x", {{"a", 1LL}, {"b", std::string("t")}, {"r", 0.5}});
  AnalyticsManager::LogEvent("y", "k", "v");
  AnalyticsManager::LogEvent("z");

  const auto primaryLines = Of("primary");
  ASSERT_EQ(Names(primaryLines), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(primaryLines[0].params.dump(), R"({"a":1,"b":"t","r":0.5})") << "typed, in the order given";
  EXPECT_EQ(primaryLines[1].params.dump(), R"({"k":"v"})");
  EXPECT_EQ(primaryLines[2].params.dump(), "{}");

  const auto secondLines = Of("second");
  ASSERT_EQ(Names(secondLines), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(secondLines[0].params["values"], "a=1;b=t;r=0.5;");
  EXPECT_EQ(secondLines[1].params["values"], "k=v;");
  EXPECT_EQ(secondLines[2].params["values"], "");

  const auto thirdLines = Of("third");
  // A map gives the bare name first and then one name:key:value path per entry, so x with three
  // entries makes four lines. The single key and value of y make just one path, and z has nothing
  // to add to its name.
  EXPECT_EQ(Names(thirdLines), (std::vector<std::string>{"x", "x:a:1", "x:b:t", "x:r:0.5", "y:k:v", "z"}));
  EXPECT_EQ(thirdLines[0].params.dump(), R"({"a":1,"b":"t","r":0.5})") << "the map as custom fields";
  for (const auto& line : thirdLines) EXPECT_EQ(line.kind, "design");
  EXPECT_TRUE(Of("attribution").empty()) << "the front door's events are not attribution events";
}

TEST_F(AnalyticsManagerTest, PrimaryCallsMadeBeforeReadinessArriveAfterItInCallOrder) {
  // Two seconds of delay leave room for the Advance(1) below to end while the primary service is
  // still waiting.
  CloudAnalyticsManager::readyAfterSeconds = 2;
  second->Initialize();
  primary->Initialize();
  AnalyticsManager::LogEvent("one");
  AnalyticsManager::SetUserProperty("level_max", "3");
  // This call and the ad revenue after it go to the primary service but not to the second, which
  // is why the second shows only two names below.
  AnalyticsManager::LogPrimaryAndAttribution("two", {{"n", 2LL}});
  AnalyticsManager::LogAdRevenue({"mediation", "house", "unit-1", "INTER", "", 0.25});
  Advance(1);
  EXPECT_FALSE(AnalyticsManager::IsPrimaryReady());
  EXPECT_TRUE(Of("primary").empty()) << "nothing is sent before readiness";
  EXPECT_EQ(Names(Of("second")), (std::vector<std::string>{"one", "level_max"})) << "the others do not wait";

  RunUntilReady();
  ASSERT_TRUE(AnalyticsManager::IsPrimaryReady());
  AnalyticsManager::LogEvent("three");
  const auto lines = Of("primary");
  // The four held calls keep their order across kinds, events and user properties alike, and
  // "three", logged after readiness, comes behind them.
  EXPECT_EQ(Names(lines), (std::vector<std::string>{"one", "level_max", "two", "ad_impression", "three"}));
  EXPECT_EQ(lines[1].kind, "user_property");
  EXPECT_EQ(lines[1].params["value"], "3");
  // The revenue call becomes an ad_impression event here; its platform, source, unit and format
  // are mapped to named parameters, with the amount kept as a number.
  EXPECT_EQ(lines[3].params.dump(),
            R"({"ad_platform":"mediation","ad_source":"house","ad_unit_name":"unit-1","ad_format":"INTER","value":0.25,"currency":"USD"})");
}

std::string Numbered(int i) {
  std::string name = "e";
  name += std::to_string(i);
  return name;
}

TEST_F(AnalyticsManagerTest, AFullHoldDropsTheOldestAndSaysHowMany) {
  CloudAnalyticsManager::readyAfterSeconds = 1;
  primary->Initialize();
  // Three calls over the limit. With 1000 held, the names run from e0 to e1002, so e0, e1 and e2
  // are pushed out and e3 is the oldest left.
  const int calls = static_cast<int>(CloudAnalyticsManager::MaxHeldCalls) + 3;
  for (int i = 0; i < calls; ++i) primary->LogEvent(Numbered(i));
  EXPECT_EQ(primary->HeldCalls(), CloudAnalyticsManager::MaxHeldCalls);
  // The warning looked for carries the count at the first drop. The final total of 3 appears in
  // the message written once the held calls are sent.
  EXPECT_EQ(CountLogged(engine::LogLevel::Warning,
                        "[CloudAnalyticsManager] not ready and 1000 calls held: dropped the oldest, 1 dropped so far"),
            1);

  RunUntilReady();
  const std::vector<std::string> names = Names(Of("primary"));
  ASSERT_EQ(names.size(), CloudAnalyticsManager::MaxHeldCalls);
  EXPECT_EQ(names.front(), "e3");
  EXPECT_EQ(names.back(), Numbered(calls - 1));
  EXPECT_EQ(CountLogged(engine::LogLevel::Info, "[CloudAnalyticsManager] ready: sent 1000 held calls, 3 older ones were dropped"), 1);
}

TEST_F(AnalyticsManagerTest, AFailedDependencyCheckKeepsThePrimaryServiceSilentForTheRun) {
  // Set before Initialize(), so that the check already finds the failure.
  writer->failure = "cannot open analytics.jsonl for appending";
  second->Initialize();
  primary->Initialize();
  AnalyticsManager::LogEvent("early");
  const std::string error = "[CloudAnalyticsManager] dependency check failed: cannot open analytics.jsonl for appending; "
                            "the primary service stays not ready and its calls are not sent";
  // Readiness never comes in this test, so the loop waits for the error message instead, within
  // the same bound as RunUntilReady().
  for (int i = 0; i < 5000 && CountLogged(engine::LogLevel::Error, error) == 0; ++i) {
    Frame(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(CountLogged(engine::LogLevel::Error, error), 1);
  // Five more seconds and another call show that the failure is final: neither the held "early"
  // nor the new "late" is sent by the primary service.
  Advance(5);
  AnalyticsManager::LogEvent("late");
  EXPECT_FALSE(AnalyticsManager::IsPrimaryReady());
  EXPECT_TRUE(Of("primary").empty());
  EXPECT_TRUE(Of("push").empty()) << "push messaging is set up only on success";
  EXPECT_EQ(Names(Of("second")), (std::vector<std::string>{"early", "late"}));
}

TEST_F(AnalyticsManagerTest, LevelStartAndEndSendProgressionsAndRaiseTheModesMaximumOnAWin) {
  StartReady();
  AnalyticsManager::LogLevelStart(7, GameMode::Art, "Level 7-1", 1);
  AnalyticsManager::LogLevelEnd(7, GameMode::Art, "Level 7-2", 42, true, 2);
  AnalyticsManager::LogLevelEnd(9, GameMode::Classic, "Level 9-1", 3, false, 1);

  const auto lines = Of("primary");
  // The win sends its user property before its level_end event, so the maximum sits between the
  // start and the first end. The lost level 9 adds only its level_end.
  ASSERT_EQ(Names(lines), (std::vector<std::string>{"level_start", "level_art_max", "level_end", "level_end"}));
  EXPECT_EQ(lines[0].params.dump(), R"({"level":7,"level_mode":"Art","map":"Level 7-1","level_phase":"7-1"})");
  // The maximum is the won level plus one: 7 gives 8, sent as text.
  EXPECT_EQ(lines[1].params["value"], "8") << "a win at art level 7";
  EXPECT_EQ(lines[2].params.dump(),
            R"({"level":7,"level_mode":"Art","playtime":42,"map":"Level 7-2","success":1,"level_phase":"7-2"})");
  EXPECT_EQ(lines[3].params["success"], 0) << "a loss raises no maximum";

  const auto secondLines = Of("second");
  // Seven lines because the second service also gets a progression record for the start and for
  // each end: indexes 1, 4 and 6. Index 2 is the user property from the win.
  ASSERT_EQ(secondLines.size(), 7u);
  EXPECT_EQ(secondLines[0].params["values"], "level=7;level_mode=Art;map=Level 7-1;level_phase=7-1;");
  EXPECT_EQ(secondLines[1].params.dump(), R"({"status":"started","environment":"Art","name":"level_7"})");
  EXPECT_EQ(secondLines[2].kind, "user_property");
  EXPECT_EQ(secondLines[2].name, "level_art_max");
  EXPECT_EQ(secondLines[4].params["status"], "completed");
  EXPECT_EQ(secondLines[6].params.dump(), R"({"status":"failed","environment":"Classic","name":"level_9"})");

  std::vector<std::string> progressions;
  for (const auto& line : Of("third")) {
    // The third service also records design events for the same calls, so only the progression
    // lines are kept.
    if (line.kind == "progression") progressions.push_back(line.params["status"].get<std::string>() + " " + line.name);
  }
  EXPECT_EQ(progressions, (std::vector<std::string>{"start Art:level_7", "complete Art:level_7", "fail Classic:level_9"}));

  struct Case {
    GameMode mode;
    const char* property;
  };
  // Art was covered above; these are the other two modes, each with its own property name. Winning
  // level 4 gives 5 in both.
  for (const Case& c : {Case{GameMode::Classic, "level_max"}, Case{GameMode::Hard, "level_hard_max"}}) {
    // Cleared for each mode so that index 0 is the user property, which a win sends ahead of
    // level_end.
    writer->lines.clear();
    AnalyticsManager::LogLevelEnd(4, c.mode, "Level 4-2", 1, true, 2);
    ASSERT_FALSE(Of("primary").empty());
    EXPECT_EQ(Of("primary")[0].name, c.property);
    EXPECT_EQ(Of("primary")[0].params["value"], "5");
  }
}

TEST_F(AnalyticsManagerTest, AttributionTakesCampaignsAndRevenueButNoNamelessEvent) {
  StartReady();
  AnalyticsManager::LogPrimaryAndAttribution("campaign_session_2");
  // The nameless event still reaches the primary service, as the last check shows, but the
  // attribution service leaves it out.
  AnalyticsManager::LogPrimaryAndAttribution("", {{"n", 1LL}});
  AnalyticsManager::LogPrimaryAndAttribution("milestone", {{"count", 10LL}});
  AnalyticsManager::LogAdRevenue({"mediation", "house", "unit-1", "REWARDED", "", 0.123456});

  const auto lines = Of("attribution");
  ASSERT_EQ(Names(lines), (std::vector<std::string>{"campaign_session_2", "milestone", "house"}));
  // Attribution parameters are text: the integer 10 arrives as "10".
  EXPECT_EQ(lines[1].params.dump(), R"({"count":"10"})");
  EXPECT_EQ(lines[2].kind, "ad_revenue");
  EXPECT_EQ(lines[2].params["revenue"], 0.123456);
  // The revenue itself keeps its full precision, while the additional value is text rounded to
  // four decimals: 0.123456 becomes "0.1235".
  EXPECT_EQ(lines[2].params["additional"]["value"], "0.1235");
  EXPECT_EQ(lines[2].params["additional"]["currency"], "USD");
  EXPECT_EQ(Names(Of("second")), std::vector<std::string>{}) << "campaigns go to primary and attribution only";
  EXPECT_EQ(Names(Of("primary")), (std::vector<std::string>{"campaign_session_2", "", "milestone", "ad_impression"}));
}

TEST_F(AnalyticsManagerTest, SecondServiceUserPropertiesWaitForItsInitialisation) {
  // Nothing is initialised yet. The property is held although it was set first, while the event
  // goes straight out, so "now" is recorded ahead of "app_open".
  AnalyticsManager::SetUserProperty("app_open", "1");
  AnalyticsManager::LogEvent("now");
  EXPECT_EQ(Names(Of("second")), std::vector<std::string>{"now"});
  second->Initialize();
  const auto lines = Of("second");
  ASSERT_EQ(Names(lines), (std::vector<std::string>{"now", "app_open"}));
  EXPECT_EQ(lines[1].kind, "user_property");
  EXPECT_EQ(lines[1].params["value"], "1");
}

TEST_F(AnalyticsManagerTest, AdEventsAreTheThirdServicesColonPaths) {
  AnalyticsManager::LogAdEvent("INTER", "show", "mediation", "unit-2");
  // Subscribed before the revenue is logged, so that the third service receives it. The ad event
  // above needs no subscription.
  third->SubscribeToImpressions();
  AnalyticsManager::LogAdRevenue({"mediation", "house", "unit-2", "INTER", "", 0.5});
  const auto lines = Of("third");
  ASSERT_EQ(Names(lines), (std::vector<std::string>{"ad:INTER:show", "house"}));
  EXPECT_EQ(lines[0].params.dump(), R"({"ad_platform":"mediation","ad_unit_name":"unit-2"})");
  EXPECT_EQ(lines[1].kind, "ad_revenue");
}

}  // namespace
}  // namespace game

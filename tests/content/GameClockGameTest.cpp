#include <gtest/gtest.h>

#include "engine/core/Lifecycle.h"
#include "engine/time/DateTime.h"
#include "engine/time/SystemClock.h"
#include "game/economy/DateTimeHelper.h"
#include "game/economy/SaveController.h"
#include "support/ComposedGameTest.h"
#include "support/Made.h"
#include "support/ScopedWallClock.h"

namespace content {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using testing_support::Made;

// The game on a wall clock the test moves between runs.
class GameClockGame : public testing_support::ComposedGameTest {
 protected:
  static constexpr double StampSlack = 1.0;  // stamps keep whole seconds

  void SetUp() override {
    engine::SystemClock::SetFixedUtc(DateTime(2027, 6, 10, 12, 0, 0, DateTimeKind::Utc));
    ComposedGameTest::SetUp();
  }
  void TearDown() override {
    ComposedGameTest::TearDown();
    engine::SystemClock::SetFixedUtc(std::nullopt);
  }

  static DateTime ClockNow() { return Made(game::DateTimeHelper::Instance())->GetTimeNow(); }
  static double Seconds(TimeSpan span) { return span.TotalSeconds(); }

  // Quits, lets real time pass and the wall clock be set, and starts the game again.
  void RestartAfter(TimeSpan realTime, TimeSpan windWallClock = {}) {
    ShutDown();
    engine::SystemClock::PassFixed(realTime);
    engine::SystemClock::AdvanceFixed(windWallClock);
    Boot();
  }
};

// Between runs the clock takes the real time away, never more than the wall clock moved: an hour away
// counts the hour; a wall clock wound forward a day gains nothing; one set back a day counts nothing
// and never runs the clock backwards, though an hour passed; the next hour counts again from the new
// wall time. After the device restarted only the wall clock can tell, and its move counts.
TEST_F(GameClockGame, TimeBetweenRunsIsRealTimeAwayNeverMoreThanTheWallClockMoved) {
  ASSERT_TRUE(Play("wait 2\nexpect PopupMainMenu visible\n").Passed());
  const DateTime firstRun = ClockNow();
  EXPECT_GE(Seconds(firstRun - DateTime(2027, 6, 10, 8, 0, 0)), 2) << "the running clock follows real time";
  EXPECT_EQ(Made(game::SaveController::Instance())->GetSaveData().lastLogedInDate.Date(), DateTime(2027, 6, 10))
      << "the start-up is stamped on the game clock";

  RestartAfter(TimeSpan::FromHours(1));
  const DateTime secondRun = ClockNow();
  EXPECT_NEAR(Seconds(secondRun - firstRun), 3600, StampSlack);

  RestartAfter(TimeSpan::FromMinutes(1), TimeSpan::FromDays(1));
  const DateTime thirdRun = ClockNow();
  EXPECT_NEAR(Seconds(thirdRun - secondRun), 60, StampSlack) << "winding the wall clock forward gains nothing";
  ASSERT_TRUE(Play("wait 1\n").Passed());
  const DateTime thirdQuit = ClockNow();

  RestartAfter(TimeSpan::FromHours(1), -TimeSpan::FromDays(2));
  const DateTime fourthRun = ClockNow();
  EXPECT_NEAR(Seconds(fourthRun - thirdQuit), 0, StampSlack) << "a clock set back counts nothing";
  EXPECT_GE(fourthRun, thirdRun) << "and never runs the game clock backwards";

  RestartAfter(TimeSpan::FromHours(1));
  const DateTime fifthRun = ClockNow();
  EXPECT_NEAR(Seconds(fifthRun - fourthRun), 3600, StampSlack);

  ShutDown();
  engine::SystemClock::RebootFixed();
  engine::SystemClock::PassFixed(TimeSpan::FromMinutes(10));
  engine::SystemClock::AdvanceFixed(TimeSpan::FromHours(1));
  Boot();
  EXPECT_NEAR(Seconds(ClockNow() - fifthRun), 4200, StampSlack) << "after a device restart the wall clock tells";
}

// In the background the device may sleep with the game's steady time standing still: on return the
// clock takes the real time that passed, which the device's uptime counts, and neither a wall clock
// wound forward nor one set back meanwhile moves it further or backwards.
TEST_F(GameClockGame, ComingBackFromTheBackgroundCountsTheRealTimeAway) {
  ASSERT_TRUE(Play("wait 1\n").Passed());
  const DateTime beforeSleep = ClockNow();
  engine::Lifecycle::SendApplicationPause(true);
  engine::SystemClock::PassFixed(TimeSpan::FromHours(2));
  engine::Lifecycle::SendApplicationPause(false);
  const DateTime afterSleep = ClockNow();
  EXPECT_NEAR(Seconds(afterSleep - beforeSleep), 7200, StampSlack);

  ASSERT_TRUE(Play("wait 1\n").Passed());
  const DateTime beforeWind = ClockNow();
  engine::Lifecycle::SendApplicationPause(true);
  engine::SystemClock::AdvanceFixed(TimeSpan::FromDays(1));
  engine::Lifecycle::SendApplicationPause(false);
  EXPECT_NEAR(Seconds(ClockNow() - beforeWind), 0, StampSlack) << "winding forward gains nothing";

  ASSERT_TRUE(Play("wait 1\n").Passed());
  const DateTime beforeSetBack = ClockNow();
  engine::Lifecycle::SendApplicationPause(true);
  engine::SystemClock::AdvanceFixed(-TimeSpan::FromDays(3));
  engine::Lifecycle::SendApplicationPause(false);
  EXPECT_GE(ClockNow(), beforeSetBack);
  EXPECT_NEAR(Seconds(ClockNow() - beforeSetBack), 0, StampSlack);
}

}  // namespace
}  // namespace content

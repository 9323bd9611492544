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

  // Quits, moves the wall clock and starts the game again.
  void RestartAfter(TimeSpan wallMove) {
    ShutDown();
    engine::SystemClock::AdvanceFixed(wallMove);
    Boot();
  }
};

// A wall clock set forward an hour between runs counts the hour; one set back a day counts nothing
// and never runs the clock backwards; and the hour after that counts again from the new wall time.
TEST_F(GameClockGame, TimeBetweenRunsIsWhatTheWallClockMovedNeverLess) {
  ASSERT_TRUE(Play("wait 2\nexpect PopupMainMenu visible\n").Passed());
  const DateTime firstRun = ClockNow();
  EXPECT_GE(Seconds(firstRun - DateTime(2027, 6, 10, 8, 0, 0)), 2) << "the running clock follows real time";
  EXPECT_EQ(Made(game::SaveController::Instance())->GetSaveData().lastLogedInDate.Date(), DateTime(2027, 6, 10))
      << "the start-up is stamped on the game clock";

  RestartAfter(TimeSpan::FromHours(1));
  const DateTime secondRun = ClockNow();
  EXPECT_NEAR(Seconds(secondRun - firstRun), 3600, StampSlack);
  ASSERT_TRUE(Play("wait 1\n").Passed());
  const DateTime secondQuit = ClockNow();

  RestartAfter(-TimeSpan::FromDays(1));
  const DateTime thirdRun = ClockNow();
  EXPECT_NEAR(Seconds(thirdRun - secondQuit), 0, StampSlack) << "a clock set back counts nothing";
  EXPECT_GE(thirdRun, secondRun) << "and never runs the game clock backwards";

  RestartAfter(TimeSpan::FromHours(1));
  EXPECT_NEAR(Seconds(ClockNow() - thirdRun), 3600, StampSlack);
}

// In the background the device may sleep with the steady time standing still: on return the clock
// takes the wall clock's move since the pause, and a wall clock set back meanwhile never takes the
// running clock backwards.
TEST_F(GameClockGame, ComingBackFromTheBackgroundCountsTheWallClocksMove) {
  ASSERT_TRUE(Play("wait 1\n").Passed());
  const DateTime beforeSleep = ClockNow();
  engine::Lifecycle::SendApplicationPause(true);
  engine::SystemClock::AdvanceFixed(TimeSpan::FromHours(2));
  engine::Lifecycle::SendApplicationPause(false);
  const DateTime afterSleep = ClockNow();
  EXPECT_NEAR(Seconds(afterSleep - beforeSleep), 7200, StampSlack);

  ASSERT_TRUE(Play("wait 1\n").Passed());
  const DateTime beforeSetBack = ClockNow();
  engine::Lifecycle::SendApplicationPause(true);
  engine::SystemClock::AdvanceFixed(-TimeSpan::FromDays(1));
  engine::Lifecycle::SendApplicationPause(false);
  EXPECT_GE(ClockNow(), beforeSetBack);
  EXPECT_NEAR(Seconds(ClockNow() - beforeSetBack), 0, StampSlack);
}

}  // namespace
}  // namespace content

/*
 * Pins a game calendar that runs four hours behind UTC: conversion to and from that zone, the next
 * day, 7-day block and month, the stored and simulated times, and the events raised when a
 * boundary is crossed. A test fixes the wall clock first, because a running clock takes its start
 * from it and no longer follows it. It then makes the clock through the fixture, lets time pass
 * with Advance or moves the simulated time, and reads the result. Tests that count events make the
 * ClockListener before the clock.
 */
#include "game/economy/DateTimeHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "game/common/EventDelegate.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/PersistentValues.h"
#include "support/EngineTest.h"
#include "support/Made.h"
#include "support/ScopedWallClock.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using Boundary = DateTimeHelper::Boundary;
using Events = GameConstant::BatchEventName;
using testing_support::Made;
using testing_support::ScopedWallClock;

// Counts the clock's change events and keeps the day countdown's readings, as a view would.
class ClockListener : public engine::Component {
 public:
  int days = 0;
  int weeks = 0;
  int months = 0;
  std::vector<TimeSpan> dayLeft;

  // Called by the fixture once the component exists. Each delegate bound here needs its twin in
  // OnDestroy, where an equal one is built anew from the same object and method instead of being
  // stored.
  void Listen() {
    EventSystemServiceStatic::AddListener(this, Events::OnChangeToNewDay, EventDelegate::Bind(this, &ClockListener::Day));
    EventSystemServiceStatic::AddListener(this, Events::OnChangeToNewWeek, EventDelegate::Bind(this, &ClockListener::Week));
    EventSystemServiceStatic::AddListener(this, Events::OnChangeToNewMonth,
                                          EventDelegate::Bind(this, &ClockListener::Month));
    EventSystemServiceStatic::AddListener(this, Events::OnClockToNewDay, EventDelegate::Bind(this, &ClockListener::DayLeft));
  }
  void Day() { ++days; }
  void Week() { ++weeks; }
  void Month() { ++months; }
  void DayLeft(TimeSpan left) { dayLeft.push_back(left); }

 protected:
  // Must remove exactly what Listen added, or the bus would keep delegates bound to a component
  // that no longer exists.
  void OnDestroy() override {
    EventSystemServiceStatic::RemoveListener(this, Events::OnChangeToNewDay, EventDelegate::Bind(this, &ClockListener::Day));
    EventSystemServiceStatic::RemoveListener(this, Events::OnChangeToNewWeek, EventDelegate::Bind(this, &ClockListener::Week));
    EventSystemServiceStatic::RemoveListener(this, Events::OnChangeToNewMonth,
                                             EventDelegate::Bind(this, &ClockListener::Month));
    EventSystemServiceStatic::RemoveListener(this, Events::OnClockToNewDay,
                                             EventDelegate::Bind(this, &ClockListener::DayLeft));
  }
};

class DateTimeHelperTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // Destroyed at once and before the base teardown, in the order they were made, so the listener
    // can leave the bus while the base fixture is still set up.
    for (engine::GameObject* go : made_) engine::Object::DestroyImmediate(go);
    EngineTest::TearDown();
  }

  // Remembers the object for TearDown. The wall clock and any stored dates a test wants must be
  // set before this call, since the clock reads them as it starts.
  DateTimeHelper* MakeClock() {
    engine::GameObject* go = engine::GameObject::Create("DateTimeHelper");
    made_.push_back(go);
    return go->AddComponent<DateTimeHelper>();
  }

  ClockListener* MakeListener() {
    engine::GameObject* go = engine::GameObject::Create("ClockListener");
    made_.push_back(go);
    ClockListener* listener = go->AddComponent<ClockListener>();
    listener->Listen();
    return listener;
  }

 private:
  std::vector<engine::GameObject*> made_;
};

// One instant in UTC and what the calendar should make of it. The other four dates are in the
// clock's zone, and nextBlock is the earlier of the next 7-day start and the first of the next
// month.
struct CalendarCase {
  DateTime utc;
  DateTime reading;
  DateTime nextDay;
  DateTime nextBlock;
  DateTime nextMonth;
};

// The clock reads four hours behind UTC, and the month's 7-day blocks start on days 1, 8, 15, 22 and 29.
TEST(DateTimeHelperCalendar, ReadingAndBoundariesOfChosenDates) {
  // The rows sit on the edges. 8 March 04:00 UTC is exactly midnight on the clock, so the new
  // block has begun and the next is the 15th. The block from 29 March would run past the month's
  // end, so 1 April cuts it short. In the leap year 2028 the day after 28 February is the 29th,
  // which also starts a block, while the month changes only on 1 March.
  const CalendarCase cases[] = {
      {DateTime(2027, 3, 1, 3, 30, 0), DateTime(2027, 2, 28, 23, 30, 0), DateTime(2027, 3, 1), DateTime(2027, 3, 1),
       DateTime(2027, 3, 1)},
      {DateTime(2027, 3, 7, 16, 0, 0), DateTime(2027, 3, 7, 12, 0, 0), DateTime(2027, 3, 8), DateTime(2027, 3, 8),
       DateTime(2027, 4, 1)},
      {DateTime(2027, 3, 8, 4, 0, 0), DateTime(2027, 3, 8), DateTime(2027, 3, 9), DateTime(2027, 3, 15),
       DateTime(2027, 4, 1)},
      {DateTime(2027, 3, 29, 3, 59, 59), DateTime(2027, 3, 28, 23, 59, 59), DateTime(2027, 3, 29),
       DateTime(2027, 3, 29), DateTime(2027, 4, 1)},
      {DateTime(2027, 3, 29, 12, 0, 0), DateTime(2027, 3, 29, 8, 0, 0), DateTime(2027, 3, 30), DateTime(2027, 4, 1),
       DateTime(2027, 4, 1)},
      {DateTime(2027, 3, 30, 12, 0, 0), DateTime(2027, 3, 30, 8, 0, 0), DateTime(2027, 3, 31), DateTime(2027, 4, 1),
       DateTime(2027, 4, 1)},
      {DateTime(2027, 3, 31, 12, 0, 0), DateTime(2027, 3, 31, 8, 0, 0), DateTime(2027, 4, 1), DateTime(2027, 4, 1),
       DateTime(2027, 4, 1)},
      {DateTime(2028, 1, 1, 2, 0, 0), DateTime(2027, 12, 31, 22, 0, 0), DateTime(2028, 1, 1), DateTime(2028, 1, 1),
       DateTime(2028, 1, 1)},
      {DateTime(2028, 2, 28, 10, 0, 0), DateTime(2028, 2, 28, 6, 0, 0), DateTime(2028, 2, 29), DateTime(2028, 2, 29),
       DateTime(2028, 3, 1)},
  };
  for (const CalendarCase& c : cases) {
    // The table's dates carry no kind, so each is marked as UTC before the conversion.
    const DateTime reading = DateTimeHelper::UtcToClockZone(DateTime::SpecifyKind(c.utc, DateTimeKind::Utc));
    EXPECT_EQ(reading, c.reading) << c.utc;
    EXPECT_EQ(DateTimeHelper::NextBoundary(Boundary::Day, reading), c.nextDay) << c.utc;
    EXPECT_EQ(DateTimeHelper::NextBoundary(Boundary::Week, reading), c.nextBlock) << c.utc;
    EXPECT_EQ(DateTimeHelper::NextBoundary(Boundary::Month, reading), c.nextMonth) << c.utc;
    // Converting back must give the starting instant, so the two conversions undo each other.
    EXPECT_EQ(DateTimeHelper::ClockZoneToUtc(reading), c.utc) << c.utc;
  }
}

// The device's own zone changes nothing: 03:30 on 1 March at UTC+7 is 28 February 16:30 on the clock,
// and its next day starts at 11:00 on the device.
TEST_F(DateTimeHelperTest, TheDeviceZoneDoesNotMoveTheClock) {
  // In a POSIX zone string the offset is what is added to local time to reach UTC, so -7 stands
  // for UTC+7.
  testing_support::ScopedDeviceZone zone("<+07>-7");
  ScopedWallClock wall(DateTime(2027, 3, 1, 3, 30, 0, DateTimeKind::Local));
  DateTimeHelper* clock = MakeClock();
  const DateTime now = clock->GetTimeNow();
  EXPECT_EQ(now, DateTime(2027, 2, 28, 16, 30, 0));
  const DateTime nextDay = DateTimeHelper::NextBoundary(Boundary::Day, now);
  // Midnight of 1 March on the clock is 04:00 UTC, and seven hours later is 11:00 on the device.
  EXPECT_EQ(DateTimeHelper::ClockZoneToUtc(nextDay).ToLocalTime(), DateTime(2027, 3, 1, 11, 0, 0));
  // The reading 16:30 less the device's 7 hours gives 09:30 UTC, whereas the instant itself is
  // 20:30 UTC. The stamp therefore depends on the device's zone, though GetTimeNow does not.
  EXPECT_EQ(clock->GetTimeNowAsTimeStamp(), DateTime(2027, 2, 28, 9, 30, 0, DateTimeKind::Utc).ToUnixSeconds())
      << "the reading is taken as a device-local time";
  EXPECT_EQ(clock->CalculateNextMonth(), DateTime(2027, 3, 1));
}

// While the game runs the clock follows real time, whatever the wall clock does.
TEST_F(DateTimeHelperTest, ARunningClockFollowsRealTimeNotTheWallClock) {
  ScopedWallClock wall(DateTime(2027, 6, 10, 12, 0, 0, DateTimeKind::Utc));
  DateTimeHelper* clock = MakeClock();
  Advance(90);
  // Moves the wall clock three days on without any game time passing. The expected reading is
  // still 08:00:00 plus the 90 seconds, with a small tolerance for frame steps.
  engine::SystemClock::AdvanceFixed(TimeSpan::FromDays(3));
  EXPECT_NEAR((clock->GetTimeNow() - DateTime(2027, 6, 10, 8, 0, 0)).TotalSeconds(), 90, 0.1);
}

// Crossing midnight of 28 February raises each change once, and the countdown then starts over on
// the next day.
TEST_F(DateTimeHelperTest, TheCountdownsRaiseEachChangeOnceAtTheBoundary) {
  // This is 23:59:57 on 28 February on the clock, three seconds before a day, a block and a month
  // all end together.
  ScopedWallClock wall(DateTime(2027, 3, 1, 3, 59, 57, DateTimeKind::Utc));
  ClockListener* listener = MakeListener();
  DateTimeHelper* clock = MakeClock();
  Advance(1.5);
  EXPECT_EQ(listener->days, 0);
  ASSERT_FALSE(listener->dayLeft.empty());
  EXPECT_LE(listener->dayLeft.back(), TimeSpan::FromSeconds(3));
  // About 1.5 seconds remain, so the last reading has to lie above zero and at most at three
  // seconds.
  EXPECT_GT(listener->dayLeft.back(), TimeSpan{});

  Advance(30);
  EXPECT_EQ(listener->days, 1);
  EXPECT_EQ(listener->weeks, 1);
  EXPECT_EQ(listener->months, 1);
  EXPECT_EQ(CountLogged(engine::LogLevel::Info, "OnChangeToNewDay was triggered"), 1);
  // Exactly one reading of zero may reach the views, however many ticks follow the boundary.
  EXPECT_EQ(std::count(listener->dayLeft.begin(), listener->dayLeft.end(), TimeSpan{}), 1);
  // The clock stands 28.5 seconds past midnight, which leaves roughly 23 h 59 min 31 s; 23.9 hours
  // is 23 h 54 min, so the limit leaves some slack.
  EXPECT_GT(clock->clockCountDownNewDay, TimeSpan::FromHours(23.9));
  EXPECT_EQ(clock->LastDateLogin().Date(), DateTime(2027, 2, 28)) << "a new day leaves the login on the day before";
  EXPECT_TRUE(clock->IsLoginInNewDay());
}

// An unreadable stored date is logged and counts as absent: the clock's now takes its place.
TEST_F(DateTimeHelperTest, UnreadableStoredDatesCountAsAbsent) {
  ScopedWallClock wall(DateTime(2027, 6, 10, 12, 0, 0, DateTimeKind::Utc));
  for (std::string_view key : {PersistentValues::LastDateLoginKey, PersistentValues::SimulatedTimeKey,
                               PersistentValues::ClockGameTimeKey, PersistentValues::ClockWallTimeKey}) {
    // The text has the right shape but names 31 February and hour 25, so it must fail on its
    // values and not on its layout.
    engine::KeyValueStore::SetString(std::string(key), "31/02/27 25:00:00");
  }
  // Switched on before the clock starts, so that the start-up already runs with the simulation and
  // meets the damaged simulated date.
  PersistentValues::SetIsSimulateTime(true);
  DateTimeHelper* clock = MakeClock();
  EXPECT_EQ(clock->GetTimeNow(), DateTime(2027, 6, 10, 8, 0, 0)) << "the simulation starts from the real clock";
  EXPECT_EQ(clock->LastDateLogin(), DateTime(2027, 6, 10, 8, 0, 0));
  EXPECT_EQ(CountLogged(engine::LogLevel::Error,
                        "[DateTimeHelper] the stored date under \"key_save_last_date_login\" is not in the form "
                        "dd/MM/yy HH:mm:ss; it is treated as absent"),
            1);
  int errors = 0;
  // Adding the comparison counts one for each error entry. The total of four matches the four
  // damaged keys, so nothing else may log an error during start-up.
  for (const auto& entry : logged) errors += entry.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 4);
}

// The simulated clock runs on while the game is closed: by the real time since the stamp stored at the
// last quit, measured before that stamp is replaced.
TEST_F(DateTimeHelperTest, TheSimulatedClockMovesOnByTheTimeAway) {
  ScopedWallClock wall(DateTime(2027, 6, 10, 12, 0, 0, DateTimeKind::Utc));
  PersistentValues::SetIsSimulateTime(true);
  PersistentValues::SetSimulatedTime(DateTime(2030, 1, 1, 9, 0, 0));
  // The stamp is in the clock's zone. The wall clock reads 08:00 there, so two hours have passed
  // and the simulated 09:00 becomes 11:00.
  PersistentValues::SetLastRealDateLogin(DateTime(2027, 6, 10, 6, 0, 0));
  DateTimeHelper* clock = MakeClock();
  EXPECT_EQ(clock->GetTimeNow(), DateTime(2030, 1, 1, 11, 0, 0));
  // The stamp has moved up to the present real time, so the same two hours are not added again at
  // the next start.
  EXPECT_EQ(PersistentValues::LastRealDateLogin(), DateTime(2027, 6, 10, 8, 0, 0));
  Advance(5.5);
  // After 5.5 seconds the reading has moved by five whole seconds, which is why an exact
  // comparison works here.
  EXPECT_EQ(clock->GetTimeNow(), DateTime(2030, 1, 1, 11, 0, 5)) << "one simulated second a real second";
}

// The developer's moves raise the changes of what they cross: a month also changes the block, a block
// the day, and a minute within the day nothing.
TEST_F(DateTimeHelperTest, SimulatedMovesRaiseTheChangesTheyCross) {
  ScopedWallClock wall(DateTime(2027, 6, 10, 12, 0, 0, DateTimeKind::Utc));
  ClockListener* listener = MakeListener();
  DateTimeHelper* clock = MakeClock();
  // The simulation starts at 10 June 08:00, the real reading. The counts below add up over the
  // moves, so each expectation includes the events of the ones before it.
  clock->SetSimulateDateTime(true);
  clock->MoveSimulatedTime(DateTimeHelper::SimulateStep::Minute, 1);
  EXPECT_EQ(listener->days + listener->weeks + listener->months, 0);
  clock->MoveSimulatedTime(DateTimeHelper::SimulateStep::Day, -1);
  // From 10 to 9 June the day changes, but both lie in the block of the 8th to the 14th. Moving
  // backwards raises the event as well.
  EXPECT_EQ((std::vector<int>{listener->days, listener->weeks, listener->months}), (std::vector<int>{1, 0, 0}));
  clock->MoveSimulatedTime(DateTimeHelper::SimulateStep::Week, 1);
  // Seven days on from 9 June is the 16th, in the block that starts on the 15th.
  EXPECT_EQ((std::vector<int>{listener->days, listener->weeks, listener->months}), (std::vector<int>{2, 1, 0}));
  clock->MoveSimulatedTime(DateTimeHelper::SimulateStep::Month, 1);
  EXPECT_EQ((std::vector<int>{listener->days, listener->weeks, listener->months}), (std::vector<int>{3, 2, 1}));
  // 16 June plus a month is 16 July, and the minute added at the start is still there.
  EXPECT_EQ(clock->GetTimeNow(), DateTime(2027, 7, 16, 8, 1, 0));
  clock->SetSimulateDateTime(false);
  // Turning the simulation off brings back the real reading, with none of the moves left in it.
  EXPECT_EQ(clock->GetTimeNow(), DateTime(2027, 6, 10, 8, 0, 0));
}

}  // namespace
}  // namespace game

/*
 * Keeps a game clock that advances by unscaled engine time from an anchor, and drives day, week
 * and month countdowns from it. AnchorFromStamps sets the anchor at start and on resume from the
 * stamps of the last save point; RealTimeNow shifts it to the game's zone, and GetTimeNow swaps in
 * the simulated time when that is on. One routine per boundary compares GetTimeNow with its target
 * each second and sends events over the bus. Awake has to anchor the clock before anything reads
 * it, and Start launches the routines once the simulation state is loaded.
 */
#include "game/economy/DateTimeHelper.h"

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Wait.h"
#include "engine/time/SystemClock.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/common/EventDelegate.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/PersistentValues.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using Events = GameConstant::BatchEventName;

constexpr TimeSpan ZoneOffset{DateTimeHelper::BASE_UTC_HOUR_OFFSET * TimeSpan::TicksPerHour};

DateTime FirstOfNextMonth(DateTime now) {
  return now.Month() == 12 ? DateTime(now.Year() + 1, 1, 1) : DateTime(now.Year(), now.Month() + 1, 1);
}

// The same day and time of day `months` months on, the day kept within the target month.
DateTime AddMonths(DateTime value, int months) {
  // Months are counted from zero across years, so a carry needs no special case: December 2024
  // plus one gives 24300, which is year 2025 with remainder 0, January.
  const int index = value.Year() * 12 + (value.Month() - 1) + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  // 31 January plus one month would be 31 February; the day drops to 28 or 29 instead.
  const int day = std::min(value.Day(), DateTime::DaysInMonth(year, month));
  return DateTime(year, month, day).Add(value - value.Date());
}

// A stored stamp, with an error in the log when the key holds text that is not one; either way an
// unreadable stamp counts as absent.
std::optional<DateTime> ReadStamp(std::string_view key, std::optional<DateTime> parsed) {
  // A key that was never written is normal on a first run and stays quiet; text under the key that
  // failed to parse is logged.
  if (!parsed && PersistentValues::HasStoredValue(key)) {
    engine::Log::Error(std::string(DateTimeHelper::LogPrefix) + "the stored date under \"" + std::string(key) +
                       "\" is not in the form " + std::string(DateTimeHelper::FORMAT_SAVE_DATE) +
                       "; it is treated as absent");
  }
  return parsed;
}

std::string_view ChangeEvent(DateTimeHelper::Boundary boundary) {
  switch (boundary) {
    case DateTimeHelper::Boundary::Day: return Events::OnChangeToNewDay;
    case DateTimeHelper::Boundary::Week: return Events::OnChangeToNewWeek;
    case DateTimeHelper::Boundary::Month: return Events::OnChangeToNewMonth;
  }
  return Events::OnChangeToNewDay;
}

std::string_view ClockEvent(DateTimeHelper::Boundary boundary) {
  switch (boundary) {
    case DateTimeHelper::Boundary::Day: return Events::OnClockToNewDay;
    case DateTimeHelper::Boundary::Week: return Events::OnClockToNewWeek;
    case DateTimeHelper::Boundary::Month: return Events::OnClockToNewMonth;
  }
  return Events::OnClockToNewDay;
}

}  // namespace

// 02:00 UTC on the 5th reads as 22:00 on the 4th. The kind is cleared because the result is no
// longer UTC and must not be converted as if it were.
DateTime DateTimeHelper::UtcToClockZone(DateTime utc) {
  return DateTime::SpecifyKind(utc + ZoneOffset, DateTimeKind::Unspecified);
}

DateTime DateTimeHelper::ClockZoneToUtc(DateTime reading) {
  return DateTime::SpecifyKind(reading - ZoneOffset, DateTimeKind::Utc);
}

DateTime DateTimeHelper::NextBoundary(Boundary boundary, DateTime now) {
  const DateTime today = DateTime::SpecifyKind(now.Date(), DateTimeKind::Unspecified);
  switch (boundary) {
    case Boundary::Day: return today.AddDays(1);
    case Boundary::Week: {
      const int day = now.Day();
      if (day > 28) return FirstOfNextMonth(today);
      // Day 10 leaves remainder 3 and moves 5 days to the 15th; day 14 leaves 0 and moves 1 day,
      // also to the 15th. From 28 February in a common year the one day lands on 1 March.
      return today.AddDays(day % 7 != 0 ? 8 - day % 7 : 1);
    }
    case Boundary::Month: return FirstOfNextMonth(today);
  }
  return today.AddDays(1);
}

DateTime DateTimeHelper::RealTimeNow() const {
  const DateTime utc = RealUtcNow();
  if (PersistentValues::UseLocalTime()) {
    return DateTime::SpecifyKind(DateTime::SpecifyKind(utc, DateTimeKind::Utc).ToLocalTime(),
                                 DateTimeKind::Unspecified);
  }
  return UtcToClockZone(utc);
}

DateTime DateTimeHelper::GetTimeNow() {
  serverTime = isSimulateDateTime ? simulatedTime : RealTimeNow();
  return serverTime;
}

int64_t DateTimeHelper::GetTimeNowAsTimeStamp() {
  return DateTime::SpecifyKind(GetTimeNow(), DateTimeKind::Local).ToUnixSeconds();
}

DateTime DateTimeHelper::CalculateNextMonth() { return NextBoundary(Boundary::Month, GetTimeNow()); }

// Compares calendar dates, not elapsed time: 23:59 to 00:01 counts as a new day, and so does a
// clock that now reads an earlier date.
bool DateTimeHelper::IsLoginInNewDay() { return GetTimeNow().Date() != lastDateLogin_.Date(); }

void DateTimeHelper::LoadTimeFromAccount(DateTime savedTime) {
  if (savedTime != DateTime::MinValue) lastDateLogin_ = savedTime;
  PersistentValues::SetLastDateLogin(lastDateLogin_);
}

void DateTimeHelper::SaveLastDateLogin() {
  lastDateLogin_ = GetTimeNow();
  PersistentValues::SetLastDateLogin(lastDateLogin_);
}

void DateTimeHelper::SaveSimulateTime() {
  PersistentValues::SetIsSimulateTime(isSimulateDateTime);
  PersistentValues::SetSimulatedTime(simulatedTime);
  PersistentValues::SetLastRealDateLogin(RealTimeNow());
}

void DateTimeHelper::LoadLastDateLogin() {
  const std::optional<DateTime> stored =
      ReadStamp(PersistentValues::LastDateLoginKey, PersistentValues::LastDateLogin());
  lastDateLogin_ = stored ? *stored : GetTimeNow();
}

void DateTimeHelper::LoadSimulateTime() {
  isSimulateDateTime = PersistentValues::IsSimulateTime();
  const std::optional<DateTime> stored =
      ReadStamp(PersistentValues::SimulatedTimeKey, PersistentValues::SimulatedTime());
  if (!stored) {
    simulatedTime = RealTimeNow();
    return;
  }
  simulatedTime = *stored;
  const std::optional<DateTime> lastReal =
      ReadStamp(PersistentValues::LastRealDateLoginKey, PersistentValues::LastRealDateLogin());
  if (!lastReal) return;
  // The time away is measured against the old stamp before the new one replaces it.
  const DateTime realNow = RealTimeNow();
  // A simulated 10:00 with a real gap from 08:00 to 09:30 resumes at 11:30; a negative gap counts
  // as none.
  const TimeSpan away = std::max(realNow - *lastReal, TimeSpan{});
  PersistentValues::SetLastRealDateLogin(realNow);
  simulatedTime = simulatedTime + away;
}

// The stamps describe one moment and AnchorFromStamps compares them as a set. The game time is
// stored in the fixed zone whatever the local-time switch or the simulation says, because
// ClockZoneToUtc undoes exactly that shift on reading.
void DateTimeHelper::SaveClockStamps() {
  PersistentValues::SetClockGameTime(UtcToClockZone(RealUtcNow()));
  PersistentValues::SetClockWallTime(engine::SystemClock::UtcNow());
  if (const std::optional<engine::DeviceUptime> uptime = engine::SystemClock::Uptime()) {
    PersistentValues::SetClockUptime(*uptime);
  }
}

// Wall clock changes while the game runs do not reach this reading, and neither does the engine's
// time scale.
DateTime DateTimeHelper::RealUtcNow() const {
  return anchorUtc_ + TimeSpan::FromSeconds(engine::Time::UnscaledTime() - anchorSteady_);
}

void DateTimeHelper::AnchorFromStamps(bool keepAhead) {
  const DateTime wallNow = engine::SystemClock::UtcNow();
  const std::optional<DateTime> game =
      ReadStamp(PersistentValues::ClockGameTimeKey, PersistentValues::ClockGameTime());
  const std::optional<DateTime> wall =
      ReadStamp(PersistentValues::ClockWallTimeKey, PersistentValues::ClockWallTime());
  DateTime anchor = wallNow;
  if (game && wall) {
    // Both stamps are read before anything is stored again, so the gap is the one since the last
    // save point; a wall clock set back gives a negative gap, which counts as none.
    TimeSpan away = std::max(wallNow - DateTime::SpecifyKind(*wall, DateTimeKind::Utc), TimeSpan{});
    // Within one start of the device its uptime tells how much real time went by, so a wall clock
    // wound forward while the game was away gains nothing; after a restart of the device only the
    // wall clock can tell.
    const std::optional<engine::DeviceUptime> then = PersistentValues::ClockUptime();
    const std::optional<engine::DeviceUptime> uptime = engine::SystemClock::Uptime();
    if (!then && PersistentValues::HasStoredValue(PersistentValues::ClockUptimeKey)) {
      engine::Log::Error(std::string(LogPrefix) + "the stored uptime under \"" +
                         std::string(PersistentValues::ClockUptimeKey) + "\" does not read; it is treated as absent");
    }
    // The wall clock gap is the upper limit: 4 hours on the wall clock but 1 hour of uptime gives
    // 1 hour. That gap was raised to at least zero above, which std::clamp needs for its bounds to
    // be in order.
    if (then && uptime && then->bootId == uptime->bootId) {
      away = std::clamp(uptime->sinceBoot - then->sinceBoot, TimeSpan{}, away);
    }
    anchor = ClockZoneToUtc(*game) + away;
  }
  // RealUtcNow still uses the old anchor here, so this must come before the two fields below
  // change.
  if (keepAhead) anchor = std::max(anchor, RealUtcNow());
  // Both anchor fields must change together, since RealUtcNow adds the time since anchorSteady_ to
  // anchorUtc_.
  anchorUtc_ = DateTime::SpecifyKind(anchor, DateTimeKind::Utc);
  anchorSteady_ = engine::Time::UnscaledTime();
}

// The order matters: IsDuplicate is asked after the base class has run, and the anchor is set
// before GetTimeNow and the two loads, which all read the clock. There is no earlier reading to
// keep yet, hence false.
void DateTimeHelper::Awake() {
  Singleton<DateTimeHelper>::Awake();
  if (IsDuplicate()) return;
  AnchorFromStamps(false);
  GetTimeNow();
  isShowOverlay = false;
  LoadLastDateLogin();
  EventSystemServiceStatic::AddListener(this, Events::OnChangeToNewDay,
                                        EventDelegate::Bind(this, &DateTimeHelper::OnNewDay));
  LoadSimulateTime();
}

void DateTimeHelper::Start() {
  if (IsDuplicate()) return;
  RefreshSimulateTime();
  EventSystemServiceStatic::AddListener(this, Events::OnChangeToNewDay,
                                        EventDelegate::Bind(this, &DateTimeHelper::LogNewDay));
  EventSystemServiceStatic::AddListener(this, Events::OnChangeToNewWeek,
                                        EventDelegate::Bind(this, &DateTimeHelper::LogNewWeek));
  EventSystemServiceStatic::AddListener(this, Events::OnChangeToNewMonth,
                                        EventDelegate::Bind(this, &DateTimeHelper::LogNewMonth));
}

// A duplicate returned from Awake and Start before adding listeners, so it has none to remove.
void DateTimeHelper::OnDestroy() {
  if (IsDuplicate()) return;
  EventSystemServiceStatic::RemoveListener(this, Events::OnChangeToNewDay,
                                           EventDelegate::Bind(this, &DateTimeHelper::OnNewDay));
  EventSystemServiceStatic::RemoveListener(this, Events::OnChangeToNewDay,
                                           EventDelegate::Bind(this, &DateTimeHelper::LogNewDay));
  EventSystemServiceStatic::RemoveListener(this, Events::OnChangeToNewWeek,
                                           EventDelegate::Bind(this, &DateTimeHelper::LogNewWeek));
  EventSystemServiceStatic::RemoveListener(this, Events::OnChangeToNewMonth,
                                           EventDelegate::Bind(this, &DateTimeHelper::LogNewMonth));
}

void DateTimeHelper::OnApplicationPause(bool paused) {
  if (IsDuplicate()) return;
  if (paused) {
    // A game in the background may be ended without a quit call, so everything is written out now;
    // the disk write comes last to include the fresh values.
    SaveSimulateTime();
    SaveClockStamps();
    PersistentValues::WriteToDisk();
  } else {
    // The steady time may have stood still while the device slept; the wall clock tells the gap.
    AnchorFromStamps(true);
  }
}

void DateTimeHelper::OnApplicationQuit() {
  if (IsDuplicate()) return;
  SaveLastDateLogin();
  SaveSimulateTime();
  SaveClockStamps();
  PersistentValues::WriteToDisk();
}

TimeSpan& DateTimeHelper::CountDownField(Boundary boundary) {
  switch (boundary) {
    case Boundary::Day: return clockCountDownNewDay;
    case Boundary::Week: return clockCountDownNewWeek;
    case Boundary::Month: return clockCountDownNewMonth;
  }
  return clockCountDownNewDay;
}

TimeSpan DateTimeHelper::CountDown(Boundary boundary) const {
  switch (boundary) {
    case Boundary::Day: return clockCountDownNewDay;
    case Boundary::Week: return clockCountDownNewWeek;
    case Boundary::Month: return clockCountDownNewMonth;
  }
  return clockCountDownNewDay;
}

engine::Routine DateTimeHelper::CountDownRoutine(Boundary boundary) {
  DateTime target = NextBoundary(boundary, GetTimeNow());
  for (;;) {
    const TimeSpan left = target - GetTimeNow();
    CountDownField(boundary) = left;
    // At exactly zero the day and week fire at once, while the month sends one more zero reading
    // and fires a second later.
    const bool reached = boundary == Boundary::Month ? left < TimeSpan{} : left <= TimeSpan{};
    if (!reached) {
      EventSystemServiceStatic::DispatchAll(ClockEvent(boundary), {left});
      co_await engine::RealSeconds(1);
      continue;
    }
    CountDownField(boundary) = TimeSpan{};
    EventSystemServiceStatic::DispatchAll(ClockEvent(boundary), {TimeSpan{}});
    EventSystemServiceStatic::DispatchAll(ChangeEvent(boundary));
    co_await engine::RealSeconds(1);
    // The next target comes from the clock's present reading, not from the old target, so a jump
    // across several boundaries raises one change event: with a target of 5 May and a reading
    // during 7 May, the next target is 8 May.
    target = NextBoundary(boundary, GetTimeNow());
    CountDownField(boundary) = target - GetTimeNow();
    EventSystemServiceStatic::DispatchAll(ClockEvent(boundary), {CountDownField(boundary)});
    co_await engine::RealSeconds(1);
  }
}

engine::Routine DateTimeHelper::SimulationTicker() {
  for (;;) {
    co_await engine::RealSeconds(1);
    simulatedTime = simulatedTime.AddSeconds(1);
  }
}

void DateTimeHelper::StopRoutines() {
  for (engine::RoutineId& id : countDowns_) {
    // The id is zeroed as it is handed over, so a second stop finds nothing to do.
    if (id != 0) StopCoroutine(std::exchange(id, 0));
  }
  StopSimulateTime();
}

void DateTimeHelper::StopSimulateTime() {
  if (ticker_ != 0) StopCoroutine(std::exchange(ticker_, 0));
}

void DateTimeHelper::RefreshSimulateTime() {
  // Without this a repeated call would leave the older countdowns running and raise each event
  // twice.
  StopRoutines();
  if (isSimulateDateTime) ticker_ = StartCoroutine(SimulationTicker());
  countDowns_[0] = StartCoroutine(CountDownRoutine(Boundary::Day));
  countDowns_[1] = StartCoroutine(CountDownRoutine(Boundary::Week));
  countDowns_[2] = StartCoroutine(CountDownRoutine(Boundary::Month));
}

void DateTimeHelper::SetSimulateDateTime(bool on) {
  if (on && !isSimulateDateTime) simulatedTime = RealTimeNow();
  isSimulateDateTime = on;
  RefreshSimulateTime();
}

void DateTimeHelper::MoveSimulatedTime(SimulateStep step, int direction) {
  if (!isSimulateDateTime || direction == 0) return;
  const int sign = direction > 0 ? 1 : -1;
  const DateTime before = simulatedTime;
  switch (step) {
    case SimulateStep::Month: simulatedTime = AddMonths(before, sign); break;
    case SimulateStep::Week: simulatedTime = before.AddDays(7 * sign); break;
    case SimulateStep::Day: simulatedTime = before.AddDays(sign); break;
    case SimulateStep::Hour: simulatedTime = before.AddHours(sign); break;
    case SimulateStep::Minute: simulatedTime = before.AddMinutes(sign); break;
  }
  const DateTime after = simulatedTime;
  // A new month starts a new 7-day block too, so the week event goes out as well, and the day
  // event follows below.
  if (before.Month() != after.Month() || before.Year() != after.Year()) {
    EventSystemServiceStatic::DispatchAll(Events::OnChangeToNewMonth);
    EventSystemServiceStatic::DispatchAll(Events::OnChangeToNewWeek);
  } else if ((before.Day() - 1) / 7 != (after.Day() - 1) / 7) {
    // From day 7 to day 8 the block goes from 0 to 1 and lands here; from 8 to 9 both are 1 and
    // just the day event follows.
    EventSystemServiceStatic::DispatchAll(Events::OnChangeToNewWeek);
  } else if (before.Day() == after.Day()) {
    // Still the same day: the countdown targets remain right, and the routines pick up the new
    // time within a second.
    return;
  }
  EventSystemServiceStatic::DispatchAll(Events::OnChangeToNewDay);
  // The targets were set before the move. After a step forward the passed ones lie behind the
  // clock and would raise the same events again.
  RefreshSimulateTime();
}

// Just after midnight, one minute back is yesterday, so IsLoginInNewDay answers true: 00:00:05
// gives 23:59:05 of the day before. The value is kept in memory here, not stored.
void DateTimeHelper::OnNewDay() { lastDateLogin_ = GetTimeNow().AddMinutes(-1); }
void DateTimeHelper::LogNewDay() { engine::Log::Info("OnChangeToNewDay was triggered"); }
void DateTimeHelper::LogNewWeek() { engine::Log::Info("OnChangeToNewWeek was triggered"); }
void DateTimeHelper::LogNewMonth() { engine::Log::Info("OnChangeToNewMonth was triggered"); }

}  // namespace game

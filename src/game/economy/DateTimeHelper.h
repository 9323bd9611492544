#pragma once
#include <cstdint>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/common/Singleton.h"

namespace game {

// The game clock every time-based rule reads: the time of day in a fixed zone four hours behind UTC,
// with no daylight saving, so every calendar boundary is midnight there.
//
// Turning the device clock forward must not speed anything up while the game runs, so a running game
// moves its clock by unscaled real time from an anchor taken when it starts or comes back from the
// background. Across a gap (closed or in the background) the clock moves by the real time away, which
// the device's uptime tells within one start of the device, never more than the wall clock moved since
// the stamps of the last save point and never below zero: a clock set back counts nothing and one wound
// forward gains nothing. After the device restarted only the wall clock can tell, and its move counts.
// The stamps are written on pause and quit and read back on start and resume.
//
// Three countdowns, on real time, raise the bus's OnClockToNewDay/Week/Month each second with the time
// left, and OnChangeToNewDay/Week/Month at the boundary. A developer simulation replaces the clock by a
// stored time that runs on while the game is closed.
class DateTimeHelper : public Singleton<DateTimeHelper> {
 public:
  static constexpr const char* LogPrefix = "[DateTimeHelper] ";
  static constexpr int BASE_UTC_HOUR_OFFSET = -4;
  static constexpr std::string_view DEFAULT_SERVER_TIME_ZONE_ID = "Atlantic Standard Time";
  static constexpr std::string_view FORMAT_SAVE_DATE = "dd/MM/yy HH:mm:ss";

  enum class Boundary { Day, Week, Month };
  // The developer's moves of the simulated clock.
  enum class SimulateStep { Month, Week, Day, Hour, Minute };

  // A UTC instant as the fixed zone reads it (kind unspecified), and back.
  static engine::DateTime UtcToClockZone(engine::DateTime utc);
  static engine::DateTime ClockZoneToUtc(engine::DateTime reading);
  // The next boundary after a game-clock reading, at 00:00:00. The month's 7-day blocks start on days
  // 1, 8, 15, 22 and 29; the last one runs to the end of the month.
  static engine::DateTime NextBoundary(Boundary boundary, engine::DateTime now);

  // The game clock's now (the simulated time while simulating); also kept in serverTime.
  engine::DateTime GetTimeNow();
  // The game clock's now read as a device-local time, in Unix seconds.
  int64_t GetTimeNowAsTimeStamp();
  // The clock source without the simulation: the steady game clock in the fixed zone, or its local
  // reading when the store's "UseLocalTime" switch is on.
  engine::DateTime RealTimeNow() const;
  engine::DateTime CalculateNextMonth();
  // Whether the game clock's date differs from LastDateLogin's.
  bool IsLoginInNewDay();

  engine::DateTime LastDateLogin() const { return lastDateLogin_; }
  // Takes a time kept in the account unless it is the minimum date-time, and stores it.
  void LoadTimeFromAccount(engine::DateTime savedTime);
  void SaveLastDateLogin();
  void SaveSimulateTime();
  void LoadLastDateLogin();
  void LoadSimulateTime();
  // Writes where the game clock stands against the wall clock; every save point calls it.
  void SaveClockStamps();

  void StopSimulateTime();
  // Restarts the countdowns, and the simulation ticker while simulating.
  void RefreshSimulateTime();
  // Simulation on starts from the clock's current reading; off returns to the real clock.
  void SetSimulateDateTime(bool on);
  // Moves the simulated clock one step forward (direction > 0) or back and raises the change events
  // of the boundaries crossed. Nothing happens while not simulating.
  void MoveSimulatedTime(SimulateStep step, int direction);

  engine::TimeSpan CountDown(Boundary boundary) const;

  engine::DateTime serverTime;
  engine::DateTime simulatedTime;
  bool isSimulateDateTime = false;
  engine::TimeSpan clockCountDownNewDay;
  engine::TimeSpan clockCountDownNewWeek;
  engine::TimeSpan clockCountDownNewMonth;
  bool isShowOverlay = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // Sets the running anchor from the stamps of the last save point and the wall clock; with
  // keepAhead the clock never falls behind its current reading.
  void AnchorFromStamps(bool keepAhead);
  // The steady game clock as a UTC instant.
  engine::DateTime RealUtcNow() const;
  void StopRoutines();
  engine::Routine CountDownRoutine(Boundary boundary);
  engine::Routine SimulationTicker();
  engine::TimeSpan& CountDownField(Boundary boundary);

  void OnNewDay();
  void LogNewDay();
  void LogNewWeek();
  void LogNewMonth();

  // The game clock as a UTC instant at the anchor, and the unscaled time then.
  engine::DateTime anchorUtc_;
  double anchorSteady_ = 0;
  engine::DateTime lastDateLogin_;
  engine::RoutineId countDowns_[3] = {0, 0, 0};
  engine::RoutineId ticker_ = 0;
};

}  // namespace game

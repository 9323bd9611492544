#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "engine/time/SystemClock.h"

namespace game {

// Every key the game keeps in the persistent key-value store, with typed accessors: the save record
// and the small values beside it. Owners read and write their own keys at their own moments; only
// WriteToDisk saves the store to disk.
class PersistentValues {
 public:
  static constexpr std::string_view SaveKey = "save";
  // Stored save texts that could not be read are kept under "save.unreadable.1", ".2", ...
  static constexpr std::string_view UnreadableSavePrefix = "save.unreadable.";
  static constexpr std::string_view LastDateLoginKey = "key_save_last_date_login";
  static constexpr std::string_view IsSimulateTimeKey = "key_save_is_simulate_time";
  static constexpr std::string_view SimulatedTimeKey = "key_save_simulated_time";
  static constexpr std::string_view LastRealDateLoginKey = "key_save_last_real_date_login";
  // Where the game clock stood and what the device's wall clock (UTC) read at the last save point.
  static constexpr std::string_view ClockGameTimeKey = "key_save_clock_game_time";
  static constexpr std::string_view ClockWallTimeKey = "key_save_clock_wall_time";
  // The device's start and uptime then, as "<boot id> <whole seconds>".
  static constexpr std::string_view ClockUptimeKey = "key_save_clock_uptime";
  static constexpr std::string_view TotalIntersKey = "TOTAL_INTERS";
  static constexpr std::string_view TotalRvKey = "TOTAL_RV";
  static constexpr std::string_view TotalAoaKey = "TOTAL_AOA";
  static constexpr std::string_view AppOpenKey = "app_open";
  static constexpr std::string_view FirstOpenKey = "first_open";
  static constexpr std::string_view UseLocalTimeKey = "UseLocalTime";

  // Writes every value changed since the last write to the disk in one transaction. False when the
  // store has no file (this run keeps its values in memory only, as the start-up log said) or the
  // write failed, which the store logs.
  static bool WriteToDisk();

  static std::optional<std::string> SaveText();
  static void SetSaveText(std::string text);
  // Stores the text under the first free unreadable-save key and returns that key, so a second
  // failure never overwrites the first.
  static std::string KeepUnreadableSave(std::string text);

  // The clock stamps, as "dd/MM/yy HH:mm:ss" (to the second, kind unspecified). Absent when the key is
  // missing or its text is not in that form.
  static std::optional<engine::DateTime> LastDateLogin();
  static void SetLastDateLogin(engine::DateTime value);
  static bool IsSimulateTime();
  static void SetIsSimulateTime(bool on);
  static std::optional<engine::DateTime> SimulatedTime();
  static void SetSimulatedTime(engine::DateTime value);
  static std::optional<engine::DateTime> LastRealDateLogin();
  static void SetLastRealDateLogin(engine::DateTime value);
  static std::optional<engine::DateTime> ClockGameTime();
  static void SetClockGameTime(engine::DateTime value);
  static std::optional<engine::DateTime> ClockWallTime();
  static void SetClockWallTime(engine::DateTime value);
  // Absent when the key is missing or does not read; the uptime is kept to the whole second.
  static std::optional<engine::DeviceUptime> ClockUptime();
  static void SetClockUptime(const engine::DeviceUptime& value);
  // Whether anything is stored under the key, readable or not.
  static bool HasStoredValue(std::string_view key);

  // Lifetime counts of advertisements shown, by kind.
  static int TotalInters();
  static void SetTotalInters(int count);
  static int TotalRv();
  static void SetTotalRv(int count);
  static int TotalAoa();
  static void SetTotalAoa(int count);

  static int AppOpenCount();
  static void SetAppOpenCount(int count);
  // Present after the first start.
  static bool HasFirstOpen();
  static void MarkFirstOpen();

  // The steady clock reads the device's local clock when on; set from the developer panel only.
  static bool UseLocalTime();
  static void SetUseLocalTime(bool on);

  // "dd/MM/yy HH:mm:ss"; a two-digit year reads as 2000-2049 for 00-49 and 1950-1999 for 50-99.
  static std::string FormatStampText(engine::DateTime value);
  static std::optional<engine::DateTime> ParseStampText(std::string_view text);
};

}  // namespace game

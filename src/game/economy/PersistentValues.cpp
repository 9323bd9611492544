/*
 * Gives typed access to single values in the key-value store, one getter and setter per key. Times
 * go through FormatStampText on the way in and ParseStampText on the way out, so they share one
 * fixed 17-character text form with whole seconds. Optional getters return none for an absent key,
 * and the time and uptime getters also for text they cannot read. The setters only hand values to
 * the store; WriteToDisk is the call that asks it to save.
 */
#include "game/economy/PersistentValues.h"

#include <cstdio>

#include "engine/platform/KeyValueStore.h"

namespace game {
namespace {

using engine::KeyValueStore;

std::string Key(std::string_view key) { return std::string(key); }

// An absent key and an unreadable stamp both come back as none, so callers cannot tell the two
// apart; HasStoredValue can.
std::optional<engine::DateTime> ReadStamp(std::string_view key) {
  if (!KeyValueStore::HasKey(Key(key))) return std::nullopt;
  return PersistentValues::ParseStampText(KeyValueStore::GetString(Key(key)));
}

// Plain digits only, with no sign or space, so the result is 0 to 99. On failure out keeps its
// value.
bool TwoDigits(std::string_view text, std::size_t at, int& out) {
  if (at + 2 > text.size()) return false;
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return false;
  out = (high - '0') * 10 + (low - '0');
  return true;
}

}  // namespace

// A store that is not open gives false without Save being called.
bool PersistentValues::WriteToDisk() { return KeyValueStore::IsOpen() && KeyValueStore::Save(); }

std::optional<std::string> PersistentValues::SaveText() {
  // Checking the key first keeps a save that was never stored (none) apart from one stored as
  // empty text.
  if (!KeyValueStore::HasKey(Key(SaveKey))) return std::nullopt;
  return KeyValueStore::GetString(Key(SaveKey));
}

void PersistentValues::SetSaveText(std::string text) { KeyValueStore::SetString(Key(SaveKey), std::move(text)); }

std::string PersistentValues::KeepUnreadableSave(std::string text) {
  // Takes the lowest free number from 1, so a text kept earlier is not overwritten: with 1 and 2
  // in use the key ends in 3. The key is returned so that the caller can tell where the text went.
  int index = 1;
  while (KeyValueStore::HasKey(Key(UnreadableSavePrefix) + std::to_string(index))) ++index;
  std::string key = Key(UnreadableSavePrefix) + std::to_string(index);
  KeyValueStore::SetString(key, std::move(text));
  return key;
}

std::optional<engine::DateTime> PersistentValues::LastDateLogin() { return ReadStamp(LastDateLoginKey); }
void PersistentValues::SetLastDateLogin(engine::DateTime value) {
  KeyValueStore::SetString(Key(LastDateLoginKey), FormatStampText(value));
}

bool PersistentValues::IsSimulateTime() { return KeyValueStore::GetInt(Key(IsSimulateTimeKey)) != 0; }
void PersistentValues::SetIsSimulateTime(bool on) { KeyValueStore::SetInt(Key(IsSimulateTimeKey), on ? 1 : 0); }

std::optional<engine::DateTime> PersistentValues::SimulatedTime() { return ReadStamp(SimulatedTimeKey); }
void PersistentValues::SetSimulatedTime(engine::DateTime value) {
  KeyValueStore::SetString(Key(SimulatedTimeKey), FormatStampText(value));
}

std::optional<engine::DateTime> PersistentValues::LastRealDateLogin() { return ReadStamp(LastRealDateLoginKey); }
void PersistentValues::SetLastRealDateLogin(engine::DateTime value) {
  KeyValueStore::SetString(Key(LastRealDateLoginKey), FormatStampText(value));
}

std::optional<engine::DateTime> PersistentValues::ClockGameTime() { return ReadStamp(ClockGameTimeKey); }
void PersistentValues::SetClockGameTime(engine::DateTime value) {
  KeyValueStore::SetString(Key(ClockGameTimeKey), FormatStampText(value));
}

std::optional<engine::DateTime> PersistentValues::ClockWallTime() { return ReadStamp(ClockWallTimeKey); }
void PersistentValues::SetClockWallTime(engine::DateTime value) {
  KeyValueStore::SetString(Key(ClockWallTimeKey), FormatStampText(value));
}

// Reads the form SetClockUptime writes, the boot id, a space and whole seconds: "abc 90" gives
// boot id "abc" and 90 seconds.
std::optional<engine::DeviceUptime> PersistentValues::ClockUptime() {
  if (!KeyValueStore::HasKey(Key(ClockUptimeKey))) return std::nullopt;
  const std::string text = KeyValueStore::GetString(Key(ClockUptimeKey));
  // The last space is the separator, so a boot id that contains spaces still reads back whole.
  const std::size_t space = text.rfind(' ');
  // Refuses text with no space, an empty boot id, no digits or more than 12 of them.
  if (space == std::string::npos || space == 0 || space + 1 == text.size() || text.size() - space - 1 > 12) {
    return std::nullopt;
  }
  int64_t seconds = 0;
  for (std::size_t i = space + 1; i < text.size(); ++i) {
    // A minus sign is refused here as well, so a negative uptime does not read back.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    seconds = seconds * 10 + (text[i] - '0');
  }
  return engine::DeviceUptime{text.substr(0, space), engine::TimeSpan{seconds * engine::TimeSpan::TicksPerSecond}};
}
void PersistentValues::SetClockUptime(const engine::DeviceUptime& value) {
  // Integer division drops the part of a second, so the value read back can be up to a second
  // smaller than the one given.
  const int64_t seconds = value.sinceBoot.ticks / engine::TimeSpan::TicksPerSecond;
  KeyValueStore::SetString(Key(ClockUptimeKey), value.bootId + " " + std::to_string(seconds));
}

bool PersistentValues::HasStoredValue(std::string_view key) { return KeyValueStore::HasKey(Key(key)); }

int PersistentValues::TotalInters() { return KeyValueStore::GetInt(Key(TotalIntersKey)); }
void PersistentValues::SetTotalInters(int count) { KeyValueStore::SetInt(Key(TotalIntersKey), count); }
int PersistentValues::TotalRv() { return KeyValueStore::GetInt(Key(TotalRvKey)); }
void PersistentValues::SetTotalRv(int count) { KeyValueStore::SetInt(Key(TotalRvKey), count); }
int PersistentValues::TotalAoa() { return KeyValueStore::GetInt(Key(TotalAoaKey)); }
void PersistentValues::SetTotalAoa(int count) { KeyValueStore::SetInt(Key(TotalAoaKey), count); }

int PersistentValues::AppOpenCount() { return KeyValueStore::GetInt(Key(AppOpenKey)); }
void PersistentValues::SetAppOpenCount(int count) { KeyValueStore::SetInt(Key(AppOpenKey), count); }
// The presence of the key is the answer; the 1 that MarkFirstOpen stores is not looked at.
bool PersistentValues::HasFirstOpen() { return KeyValueStore::HasKey(Key(FirstOpenKey)); }
void PersistentValues::MarkFirstOpen() { KeyValueStore::SetInt(Key(FirstOpenKey), 1); }

// Only a stored 1 counts as on, unlike IsSimulateTime, which takes any nonzero number.
bool PersistentValues::UseLocalTime() { return KeyValueStore::GetInt(Key(UseLocalTimeKey)) == 1; }
void PersistentValues::SetUseLocalTime(bool on) { KeyValueStore::SetInt(Key(UseLocalTimeKey), on ? 1 : 0); }

std::string PersistentValues::FormatStampText(engine::DateTime value) {
  char text[32];
  // Day comes first and the year keeps two digits: 7 March 2024, 09:05:02 becomes "07/03/24
  // 09:05:02". The century is lost here and has to be inferred by ParseStampText.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", value.Day(), value.Month(), value.Year() % 100,
                value.Hour(), value.Minute(), value.Second());
  return text;
}

std::optional<engine::DateTime> PersistentValues::ParseStampText(std::string_view text) {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  // The length test must stay first, because the fixed positions after it are read without a
  // bounds check of their own.
  if (text.size() != 17 || text[2] != '/' || text[5] != '/' || text[8] != ' ' || text[11] != ':' ||
      text[14] != ':' || !TwoDigits(text, 0, day) || !TwoDigits(text, 3, month) || !TwoDigits(text, 6, year) ||
      !TwoDigits(text, 9, hour) || !TwoDigits(text, 12, minute) || !TwoDigits(text, 15, second)) {
    return std::nullopt;
  }
  // Two-digit years below 50 belong to 2000 and the rest to 1900: 49 gives 2049, 50 gives 1950.
  // Only years from 1950 to 2049 therefore survive being written and read back.
  year += year < 50 ? 2000 : 1900;
  // The full year is needed by now for leap days: "29/02/24" passes and "29/02/23" does not. The
  // month is tested before DaysInMonth, which so receives only 1 to 12. Hour, minute and second
  // need no lower bound, as TwoDigits cannot give a negative number.
  if (month < 1 || month > 12 || day < 1 || day > engine::DateTime::DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59) {
    return std::nullopt;
  }
  return engine::DateTime(year, month, day, hour, minute, second);
}

}  // namespace game

#pragma once
#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

// How long the device has run since it started, sleep included, and which start that was. The user
// cannot set it, so within one start it tells real time apart from a wall clock set forward.
struct DeviceUptime {
  std::string bootId;
  TimeSpan sinceBoot;
};

// The one place that reads the wall clock. Game code asks here for "now" so tests can pin it and step
// it forward deterministically.
class SystemClock {
 public:
  // Local wall time.
  static DateTime Now();
  static DateTime UtcNow();

  // Pins "now" to an instant, or goes back to the real clock with nullopt. A Local time is converted to
  // UTC; an Unspecified one is read as UTC.
  static void SetFixedUtc(std::optional<DateTime> utc);
  // Moves the pinned instant as a user setting the device clock would; the uptime stays. Asserts when
  // the clock is not pinned.
  static void AdvanceFixed(TimeSpan span);
  // Real time passes while pinned: the instant and the uptime move on together (span >= 0).
  static void PassFixed(TimeSpan span);
  // A pinned device starts again: a new boot identity with an uptime of zero.
  static void RebootFixed();
  static bool IsFixed();

  // The device's uptime (pinned along with the wall clock); nullopt where the device does not tell
  // which start it is in.
  static std::optional<DeviceUptime> Uptime();
};

}  // namespace engine

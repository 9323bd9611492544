#pragma once
#include <optional>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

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
  // Moves the pinned instant; asserts when the clock is not pinned.
  static void AdvanceFixed(TimeSpan span);
  static bool IsFixed();
};

}  // namespace engine

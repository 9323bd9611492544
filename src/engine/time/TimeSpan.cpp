/*
 * Turns fractional amounts of a unit into whole ticks and prints spans as text. The From functions
 * share one helper, which asserts on amounts that are not finite or do not fit in 64 bits.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/util/Assert.h"

namespace engine {
namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
  PD_ASSERT(std::isfinite(value));
  // Rounds to the nearest tick, halves away from zero; truncating could lose a tick when the
  // product lands just below a whole number.
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // 2^63 is exact as a double; anything at or beyond it would not convert.
  PD_ASSERT(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0);
  return TimeSpan{static_cast<int64_t>(ticks)};
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay); }

std::ostream& operator<<(std::ostream& out, TimeSpan span) {
  // The magnitude goes through unsigned so the most negative span prints instead of overflowing.
  const bool negative = span.ticks < 0;
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(span.ticks) : static_cast<uint64_t>(span.ticks);
  const auto unit = [](int64_t ticks) { return static_cast<uint64_t>(ticks); };
  // Days are the only part without an upper wrap. A span of 93,784.5 seconds splits into 1 day, 2
  // hours, 3 minutes, 4 seconds and 5,000,000 ticks, printed as 1.02:03:04.5000000.
  const uint64_t days = magnitude / unit(TimeSpan::TicksPerDay);
  const uint64_t hours = magnitude / unit(TimeSpan::TicksPerHour) % 24;
  const uint64_t minutes = magnitude / unit(TimeSpan::TicksPerMinute) % 60;
  const uint64_t seconds = magnitude / unit(TimeSpan::TicksPerSecond) % 60;
  const uint64_t fraction = magnitude % unit(TimeSpan::TicksPerSecond);
  char text[64];
  // `length` tracks the end of the text so far, so each later part overwrites the previous
  // terminator.
  int length = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
  if (days != 0)
    length +=
        std::snprintf(text + length, sizeof text - length, "%llu.", static_cast<unsigned long long>(days));
  length += std::snprintf(text + length, sizeof text - length, "%02llu:%02llu:%02llu",
                          static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                          static_cast<unsigned long long>(seconds));
  // Left out when zero; otherwise padded to seven digits, so a single tick prints as .0000001.
  if (fraction != 0)
    std::snprintf(text + length, sizeof text - length, ".%07llu", static_cast<unsigned long long>(fraction));
  return out << text;
}

}  // namespace engine

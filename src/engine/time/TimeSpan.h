#pragma once
#include <compare>
#include <cstdint>
#include <iosfwd>

namespace engine {

// A signed length of time in 100-ns ticks, the unit DateTime counts in. Components truncate toward
// zero, so a negative span has negative components.
struct TimeSpan {
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  int64_t ticks = 0;

  // Fractions round half away from zero to the nearest tick; a value beyond the tick range asserts.
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);

  constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

  constexpr double TotalMilliseconds() const { return Total(TicksPerMillisecond); }
  constexpr double TotalSeconds() const { return Total(TicksPerSecond); }
  constexpr double TotalMinutes() const { return Total(TicksPerMinute); }
  constexpr double TotalHours() const { return Total(TicksPerHour); }
  constexpr double TotalDays() const { return Total(TicksPerDay); }

  constexpr TimeSpan operator-() const { return TimeSpan{-ticks}; }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan{ticks + other.ticks}; }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan{ticks - other.ticks}; }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  // Whole units and remainder are divided separately so spans beyond 2^53 ticks keep their precision.
  constexpr double Total(int64_t unit) const {
    return static_cast<double>(ticks / unit) + static_cast<double>(ticks % unit) / static_cast<double>(unit);
  }
};

// Prints "[-][d.]hh:mm:ss[.fffffff]" for test failures and logs.
std::ostream& operator<<(std::ostream& out, TimeSpan span);

}  // namespace engine

#pragma once
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day in the proleptic Gregorian calendar, counted in 100-ns ticks since
// 0001-01-01 00:00:00, from 0001-01-01 to 9999-12-31. The kind says whether the wall time is UTC, the
// machine's local time, or unknown. Comparison and subtraction look at the ticks only and ignore the
// kind, so bring both sides to one kind first.
class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;
  static constexpr int64_t UnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;
  static const DateTime MinValue;
  static const DateTime MaxValue;

  constexpr DateTime() = default;
  // Ticks outside [0, MaxTicks] assert.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Fields outside the calendar assert; they come from code, not from players.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  engine::DayOfWeek DayOfWeek() const;
  // Midnight of the same day, same kind.
  DateTime Date() const;

  // Results outside MinValue..MaxValue assert, as do non-finite amounts. Fractions round to the tick.
  DateTime AddTicks(int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  // Conversions go through the C library's time-zone rules. Unspecified counts as local for
  // ToUniversalTime and as UTC for ToLocalTime; results past either end clamp to MinValue/MaxValue.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // A Unix stamp is an instant; Utc gives its UTC wall time, Local its local wall time, Unspecified
  // the UTC wall time marked unspecified. Stamps past either end clamp.
  static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
  // Whole seconds (rounded down) from 1970-01-01 UTC to the UTC instant of this time.
  int64_t ToUnixSeconds() const;

  // Round-trip text "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for Utc, "+hh:mm" for Local and
  // nothing for Unspecified.
  std::string ToIso8601() const;
  // Reads that form, also with 0 to 7 fraction digits and with or without the zone. "Z" gives Utc, an
  // offset gives that instant in local time, no zone gives Unspecified. False, with out untouched, for
  // anything else.
  static bool TryParseIso8601(std::string_view text, DateTime& out);

  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
  constexpr TimeSpan operator-(const DateTime& other) const { return TimeSpan{ticks_ - other.ticks_}; }
  DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks); }
  DateTime operator-(TimeSpan span) const;

 private:
  struct Civil {
    int year;
    int month;
    int day;
  };
  constexpr DateTime(int64_t ticks, DateTimeKind kind, int) : ticks_(ticks), kind_(kind) {}
  Civil ToCivil() const;
  DateTime AddUnits(double amount, int64_t ticksPerUnit) const;

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, 0};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, 0};

// Prints ToIso8601() for test failures and logs.
std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace engine

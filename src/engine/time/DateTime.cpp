/*
 * Converts between one tick count and calendar fields, Unix seconds, ISO 8601 text and the
 * machine's local time. Field constructors and the parser both go through DaysFromCivil, and
 * ToCivil is its inverse. Zone conversions rest on LocalOffsetSeconds, which gives the offset at a
 * UTC instant; going from local to UTC therefore has to ask it twice. Date arithmetic asserts when
 * it leaves the range, zone conversions and Unix stamps clamp, and the parser returns false.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>
#include <ostream>

#include "engine/util/Assert.h"

namespace engine {
namespace {

constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t SecondsPerDay = 86'400;
constexpr int64_t UnixEpochDays = DateTime::UnixEpochTicks / TicksPerDay;
constexpr int64_t MinUnixSeconds = -DateTime::UnixEpochTicks / TicksPerSecond;
constexpr int64_t MaxUnixSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TicksPerSecond;

// Entry month - 1 holds the days before that month in a common year. The thirteenth entry lets
// DaysInMonth subtract neighbours for December too: 365 - 334 = 31.
constexpr int DaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// C++ division truncates toward zero, which would put times just before the epoch into second 0.
// Here -1 tick over 10,000,000 gives -1. The divisor must be positive.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

bool IsValidDate(int year, int month, int day) {
  // The month test has to come before DaysInMonth, which asserts on the month and uses it as a
  // table index.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Days from 0001-01-01 to the given date; valid for years 1..9999.
int64_t DaysFromCivil(int year, int month, int day) {
  // Counts the leap days of completed years only; this year's own is added from March on. For
  // 1970-01-01 that is 1969 * 365 + 492 - 19 + 4 = 719,162, the value of UnixEpochDays.
  const int64_t y = year - 1;
  const bool leapShift = month > 2 && DateTime::IsLeapYear(year);
  return y * 365 + y / 4 - y / 100 + y / 400 + DaysBeforeMonth[month - 1] + (leapShift ? 1 : 0) + day - 1;
}

int64_t TicksFromFields(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, month, day) * TicksPerDay +
         (int64_t{hour} * 3600 + int64_t{minute} * 60 + second) * TicksPerSecond;
}

// For zone shifts, which can carry a time near either end of the calendar past it.
DateTime Clamped(int64_t ticks, DateTimeKind kind) {
  return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks), kind);
}

// Seconds east of UTC in the machine's zone at the given instant, from the C library's rules. Instants
// the platform's time_t or converter cannot take are clamped to the nearest one it can.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
  static std::once_flag zoneLoaded;
  // localtime_r is not required to load the zone settings itself, so they are loaded before the
  // first conversion. call_once makes threads that arrive together wait for that.
  std::call_once(zoneLoaded, [] {
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
  });
#ifdef _WIN32
  // The Windows converter takes 1970 to 3000 only.
  constexpr int64_t lowest = 0;
  constexpr int64_t highest = 32'535'215'999;
#else
  // Two days of margin keep the local date inside years 1..9999 for any real offset.
  const int64_t lowest =
      std::max<int64_t>(MinUnixSeconds + 2 * SecondsPerDay, std::numeric_limits<std::time_t>::min());
  const int64_t highest =
      std::min<int64_t>(MaxUnixSeconds - 2 * SecondsPerDay, std::numeric_limits<std::time_t>::max());
#endif
  const int64_t instant = std::clamp(unixSeconds, lowest, highest);
  const std::time_t time = static_cast<std::time_t>(instant);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &time) != 0) return 0;
#else
  // An instant the library cannot convert is treated as having no offset, so local time then
  // equals UTC.
  if (localtime_r(&time, &local) == nullptr) return 0;
#endif
  // Reads the local fields back as if they were UTC; the distance to the instant is the offset.
  // Instant 0 in a zone one hour east shows 01:00, giving 3600. tm_year counts from 1900 and
  // tm_mon from 0, and tm_sec may be 60 for a leap second, hence the cap.
  const int64_t wallSeconds =
      (DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) - UnixEpochDays) * SecondsPerDay +
      int64_t{local.tm_hour} * 3600 + int64_t{local.tm_min} * 60 + std::min(local.tm_sec, 59);
  // Subtracts the clamped instant, not the argument, because the fields describe the clamped one.
  return wallSeconds - instant;
}

int64_t UnixSecondsOfTicks(int64_t ticks) {
  return FloorDiv(ticks - DateTime::UnixEpochTicks, TicksPerSecond);
}

// Reads text in order; every read checks bounds so malformed input fails instead of overrunning.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Takes exactly `count` ASCII digits, so signs and spaces fail. On failure neither the position
  // nor `value` changes. The subtraction cannot wrap, because pos_ never passes the end of the
  // text.
  bool Digits(int count, int& value) {
    if (text_.size() - pos_ < static_cast<size_t>(count)) return false;
    int result = 0;
    for (int i = 0; i < count; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return false;
      result = result * 10 + (c - '0');
    }
    pos_ += count;
    value = result;
    return true;
  }

  // Consumes the character only on a match, which lets the parser probe for optional parts.
  bool Skip(char expected) {
    if (pos_ >= text_.size() || text_[pos_] != expected) return false;
    ++pos_;
    return true;
  }

  bool Digit(int& value) { return Digits(1, value); }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  PD_ASSERT(ticks >= 0 && ticks <= MaxTicks);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  PD_ASSERT(IsValidDate(year, month, day));
  PD_ASSERT(IsValidTime(hour, minute, second));
  PD_ASSERT(millisecond >= 0 && millisecond < 1000);
  ticks_ =
      TicksFromFields(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  PD_ASSERT(month >= 1 && month <= 12);
  return DaysBeforeMonth[month] - DaysBeforeMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

DateTime::Civil DateTime::ToCivil() const {
  // Peel off 400-, 100-, 4- and 1-year cycles; the last 100- and 1-year cycles of a larger cycle hold the
  // extra leap day, hence the caps at 3.
  int64_t days = ticks_ / TicksPerDay;
  // The caps matter on the last day of a cycle. For 2000-12-31 the day index is 730,484: four
  // 400-year cycles leave 146,096, which would count as four centuries; capped at 3 it leaves
  // 36,524. Then 24 four-year cycles leave 1,460, again capped at 3 years, leaving 365. The year
  // is 1600 + 300 + 96 + 3 + 1 = 2000.
  const int64_t cycles400 = days / 146'097;
  days %= 146'097;
  const int64_t cycles100 = std::min<int64_t>(days / 36'524, 3);
  days -= cycles100 * 36'524;
  const int64_t cycles4 = days / 1'461;
  days %= 1'461;
  const int64_t years = std::min<int64_t>(days / 365, 3);
  days -= years * 365;
  const int year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
  const int leap = IsLeapYear(year) ? 1 : 0;
  // `days` is now the zero-based day of the year. The loop compares it with the start of the
  // following month, so the leap day counts from month 2 there, but only after month 2 in
  // monthStart.
  int month = 1;
  while (month < 12 && days >= DaysBeforeMonth[month] + (month >= 2 ? leap : 0)) ++month;
  const int monthStart = DaysBeforeMonth[month - 1] + (month > 2 ? leap : 0);
  return Civil{year, month, static_cast<int>(days - monthStart) + 1};
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }

engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

// The private constructor with the extra int skips the range check; rounding down to midnight
// cannot leave the range.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_, 0); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares against the remaining room instead of the sum, so the check itself cannot overflow.
  PD_ASSERT(ticks <= MaxTicks - ticks_ && ticks >= -ticks_);
  return DateTime(ticks_ + ticks, kind_, 0);
}

DateTime DateTime::AddUnits(double amount, int64_t ticksPerUnit) const {
  PD_ASSERT(std::isfinite(amount));
  // Whole units are scaled in integers so large whole amounts stay exact; only the fraction is rounded.
  const double whole = std::trunc(amount);
  // Lets through at most one unit beyond the whole range, which keeps the product below within 64
  // bits. AddTicks then makes the exact range check.
  PD_ASSERT(std::fabs(whole) <= static_cast<double>(MaxTicks / ticksPerUnit + 1));
  // Has the same sign as the whole part: -1.5 days becomes -1 day and -432,000,000,000 ticks.
  const int64_t fraction =
      static_cast<int64_t>(std::round((amount - whole) * static_cast<double>(ticksPerUnit)));
  return AddTicks(static_cast<int64_t>(whole) * ticksPerUnit + fraction);
}

DateTime DateTime::AddSeconds(double seconds) const { return AddUnits(seconds, TicksPerSecond); }
DateTime DateTime::AddMinutes(double minutes) const { return AddUnits(minutes, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddHours(double hours) const { return AddUnits(hours, TimeSpan::TicksPerHour); }
DateTime DateTime::AddDays(double days) const { return AddUnits(days, TicksPerDay); }

DateTime DateTime::operator-(TimeSpan span) const {
  // The most negative 64-bit value has no positive counterpart, so negating it would overflow.
  PD_ASSERT(span.ticks != std::numeric_limits<int64_t>::min());
  return AddTicks(-span.ticks);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  const int64_t offset = LocalOffsetSeconds(UnixSecondsOfTicks(ticks_));
  // Shifting the ticks, rather than rebuilding them from whole seconds, keeps the fraction of a
  // second.
  return Clamped(ticks_ + offset * TicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset depends on the instant we are looking for, so guess with the wall time read as UTC and
  // take the offset in force at that guess. Repeated wall times resolve to whichever side the guess hits.
  const int64_t wallSeconds = UnixSecondsOfTicks(ticks_);
  // Take a zone that goes from +1 to +2 hours at 01:00 UTC. Wall time 01:30 read as UTC finds +2,
  // so the guess is 23:30 the day before; there the offset is +1, and the result is the correct
  // 00:30 UTC.
  const int64_t guess = wallSeconds - LocalOffsetSeconds(wallSeconds);
  const int64_t offset = LocalOffsetSeconds(guess);
  return Clamped(ticks_ - offset * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
  // Clamping comes before the multiplication, which could overflow for a far-off stamp.
  const int64_t clamped = std::clamp(seconds, MinUnixSeconds, MaxUnixSeconds);
  const int64_t ticks = UnixEpochTicks + clamped * TicksPerSecond;
  if (kind == DateTimeKind::Local) return DateTime(ticks, DateTimeKind::Utc, 0).ToLocalTime();
  return DateTime(ticks, kind, 0);
}

// An Unspecified value counts as local here, while FromUnixSeconds fills one with UTC wall time.
// Use Utc or Local when a stamp has to come back unchanged.
int64_t DateTime::ToUnixSeconds() const { return UnixSecondsOfTicks(ToUniversalTime().ticks_); }

std::string DateTime::ToIso8601() const {
  const Civil civil = ToCivil();
  // The longest text is 27 characters of date, time and fraction plus 6 of offset, which fits with
  // its terminator.
  char text[40];
  int length =
      std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", civil.year, civil.month,
                    civil.day, Hour(), Minute(), Second(), static_cast<long long>(ticks_ % TicksPerSecond));
  if (kind_ == DateTimeKind::Utc) {
    std::snprintf(text + length, sizeof text - length, "Z");
  } else if (kind_ == DateTimeKind::Local) {
    // Recovers the offset from the difference to UTC. The sign is printed apart from the
    // magnitude, so half an hour west still shows as -00:30.
    const int64_t offsetSeconds = (ticks_ - ToUniversalTime().ticks_) / TicksPerSecond;
    const int64_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    length +=
        std::snprintf(text + length, sizeof text - length, "%c%02lld:%02lld", offsetSeconds < 0 ? '-' : '+',
                      static_cast<long long>(magnitude / 3600), static_cast<long long>(magnitude / 60 % 60));
  }
  return text;
}

bool DateTime::TryParseIso8601(std::string_view text, DateTime& out) {
  Reader reader(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!reader.Digits(4, year) || !reader.Skip('-') || !reader.Digits(2, month) || !reader.Skip('-') ||
      !reader.Digits(2, day) || !reader.Skip('T') || !reader.Digits(2, hour) || !reader.Skip(':') ||
      !reader.Digits(2, minute) || !reader.Skip(':') || !reader.Digits(2, second)) {
    return false;
  }
  // Must precede TicksFromFields, which indexes the month table. Text such as 2023-02-29 fails
  // here instead of asserting.
  if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second)) return false;
  int64_t fraction = 0;
  if (reader.Skip('.')) {
    // Each digit is worth a tenth of the one before: ".25" adds 2 * 1,000,000 + 5 * 100,000 =
    // 2,500,000 ticks. After seven digits the loop stops, and an eighth is left over to fail the
    // zone checks below.
    int64_t scale = TicksPerSecond;
    int digit = 0;
    while (scale > 1 && reader.Digit(digit)) {
      scale /= 10;
      fraction += digit * scale;
    }
    // An unchanged scale means that no digit followed the dot.
    if (scale == TicksPerSecond) return false;
  }
  const int64_t ticks = TicksFromFields(year, month, day, hour, minute, second) + fraction;

  if (reader.Skip('Z')) {
    if (!reader.AtEnd()) return false;
    out = DateTime(ticks, DateTimeKind::Utc, 0);
    return true;
  }
  const bool east = reader.Skip('+');
  // With neither sign present, only the end of the text is acceptable.
  if (!east && !reader.Skip('-')) {
    if (!reader.AtEnd()) return false;
    out = DateTime(ticks, DateTimeKind::Unspecified, 0);
    return true;
  }
  int offsetHours = 0, offsetMinutes = 0;
  if (!reader.Digits(2, offsetHours) || !reader.Skip(':') || !reader.Digits(2, offsetMinutes) ||
      !reader.AtEnd()) {
    return false;
  }
  // Two digits could give up to 99 hours; offsets up to and including 14:00 pass.
  if (offsetMinutes > 59 || offsetHours * 60 + offsetMinutes > 14 * 60) return false;
  const int64_t offsetTicks = (int64_t{offsetHours} * 3600 + int64_t{offsetMinutes} * 60) * TicksPerSecond;
  // Zones east of UTC are ahead of it, so 12:00+02:00 becomes 10:00 UTC.
  const int64_t utcTicks = east ? ticks - offsetTicks : ticks + offsetTicks;
  // Needed because the constructor below does not check the range. 0001-01-01T00:00:00+01:00 fails
  // here.
  if (utcTicks < 0 || utcTicks > MaxTicks) return false;
  // The result is in the machine's own zone; the offset written in the text is not kept.
  out = DateTime(utcTicks, DateTimeKind::Utc, 0).ToLocalTime();
  return true;
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) { return out << value.ToIso8601(); }

}  // namespace engine

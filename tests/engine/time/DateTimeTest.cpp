/*
 * Checks a date type that counts 100-nanosecond ticks from the start of year 1: its fields,
 * arithmetic, ISO 8601 text, Unix seconds and conversion between local time and UTC. Most tests
 * compare known dates or tables of cases, and one walks the whole calendar day by day. Equality
 * ignores the kind (UTC, local or unspecified), so tests that care about the kind check it
 * separately. Two scoped helpers change process-wide state, the assert handler and the time zone,
 * and put it back when they leave scope.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/util/Assert.h"

namespace engine {
namespace {

// A type of its own lets EXPECT_THROW tell a failed assert from any other runtime error.
struct AssertFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns PD_ASSERT into an exception for the duration of a test.
class ScopedThrowingAsserts {
 public:
  // Installing a handler returns the one before it, which is kept for the destructor. Because the
  // new one throws, control does not return to the code after the failed assert.
  ScopedThrowingAsserts()
      : previous_(SetAssertHandler(
            [](const char* condition, const char*, int) { throw AssertFailure(condition); })) {}
  ~ScopedThrowingAsserts() { SetAssertHandler(previous_); }

 private:
  AssertHandler previous_;
};

// Pins the process time zone to a POSIX rule (no zone database needed) and restores the old one.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* rule) {
    // Copied into a string first, since setenv may invalidate the pointer from getenv.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", rule, 1);
    // The C library may keep using the old zone until it is told to read TZ again.
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      // A variable that was not set is removed again, since an empty TZ is not the same as none.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST(DateTime, KnownTickCounts) {
  EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
  // 730,119 whole days of 864,000,000,000 ticks each.
  EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(2026, 12, 23, 10, 5, 7).Ticks(), 639'336'171'070'000'000);
  // A millisecond is 10,000 ticks, so .999 plus 9,999 more reaches the last tick of the range.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9'999).Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime::MaxValue.ToIso8601(), "9999-12-31T23:59:59.9999999");
}

TEST(DateTime, EveryDayOfTheRangeRoundTripsItsFields) {
  // Walks the calendar by hand so a slip in the 400/100/4-year cycles shows up as the first bad date.
  int year = 1, month = 1, day = 1;
  // ASSERT ends the walk at the first wrong day instead of reporting millions after it.
  for (int64_t days = 0; days * TimeSpan::TicksPerDay <= DateTime::MaxTicks; ++days) {
    const DateTime value(days * TimeSpan::TicksPerDay);
    ASSERT_EQ(value.Year(), year) << days;
    ASSERT_EQ(value.Month(), month) << days;
    ASSERT_EQ(value.Day(), day) << days;
    // Checks the way back as well: the fields counted by hand must give the same ticks.
    ASSERT_EQ(DateTime(year, month, day).Ticks(), value.Ticks()) << days;
    if (++day > DateTime::DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  // The step after 9999-12-31 moves the hand count on to year 10000, which shows that the last day
  // was reached.
  EXPECT_EQ(year, 10000);
}

TEST(DateTime, TimeOfDayFields) {
  const DateTime value(2024, 2, 29, 23, 58, 7, 654, DateTimeKind::Utc);
  EXPECT_EQ(value.Hour(), 23);
  EXPECT_EQ(value.Minute(), 58);
  EXPECT_EQ(value.Second(), 7);
  EXPECT_EQ(value.Millisecond(), 654);
  EXPECT_EQ(value.Date(), DateTime(2024, 2, 29));
  // The comparison above would pass with any kind, so this line is what shows that the kind is
  // kept.
  EXPECT_EQ(value.Date().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(value.Date().Hour(), 0);
}

TEST(DateTime, DayOfWeekOfKnownDates) {
  const struct {
    DateTime date;
    DayOfWeek expected;
  } cases[] = {
      {DateTime(2026, 12, 23), DayOfWeek::Wednesday},
      {DateTime(1, 1, 1), DayOfWeek::Monday},
      {DateTime(1970, 1, 1), DayOfWeek::Thursday},
      {DateTime(2000, 2, 29), DayOfWeek::Tuesday},
      {DateTime(1900, 2, 28), DayOfWeek::Wednesday},
      {DateTime(9999, 12, 31), DayOfWeek::Friday},
      {DateTime(2026, 12, 27, 23, 59, 59), DayOfWeek::Sunday},
      {DateTime(2026, 12, 26), DayOfWeek::Saturday},
  };
  // The first day, 0001-01-01, is a Monday. 2026-12-23 is 739,972 days later, which leaves 2 after
  // whole weeks, hence Wednesday. A time late in the day must not tip the result into the next
  // one.
  for (const auto& c : cases) EXPECT_EQ(c.date.DayOfWeek(), c.expected) << c.date;
}

TEST(DateTime, AddCrossesMonthsYearsAndLeapDays) {
  const struct {
    DateTime start;
    double days;
    DateTime expected;
  } cases[] = {
      {DateTime(2024, 2, 28), 1, DateTime(2024, 2, 29)},
      {DateTime(2024, 2, 28), 2, DateTime(2024, 3, 1)},
      {DateTime(2023, 2, 28), 1, DateTime(2023, 3, 1)},
      {DateTime(2024, 3, 1), -1, DateTime(2024, 2, 29)},
      {DateTime(2026, 12, 31), 1, DateTime(2027, 1, 1)},
      {DateTime(2024, 1, 1), 366, DateTime(2025, 1, 1)},
      {DateTime(1900, 2, 28), 1, DateTime(1900, 3, 1)},
      {DateTime(2000, 2, 28), 1, DateTime(2000, 2, 29)},
      {DateTime(2026, 1, 31), 0.75, DateTime(2026, 1, 31, 18, 0, 0)},
      {DateTime::MinValue, 3'652'058, DateTime(9999, 12, 31)},
  };
  // The rows include both century rules: 1900 has no 29 February, 2000 has one. The last adds
  // 3,652,058 days to the first day and lands on the last.
  for (const auto& c : cases) EXPECT_EQ(c.start.AddDays(c.days), c.expected) << c.start << " + " << c.days;

  const DateTime midnight(2026, 3, 1, DateTimeKind::Local);
  EXPECT_EQ(midnight.AddHours(-1), DateTime(2026, 2, 28, 23, 0, 0));
  EXPECT_EQ(midnight.AddHours(-1).Kind(), DateTimeKind::Local);
  EXPECT_EQ(midnight.AddMinutes(90), DateTime(2026, 3, 1, 1, 30, 0));
  EXPECT_EQ(midnight.AddSeconds(1.5), DateTime(2026, 3, 1, 0, 0, 1, 500));
  // A ten-millionth of a second is one tick, so even the smallest negative step must count.
  EXPECT_EQ(midnight.AddSeconds(-0.0000001).Ticks(), midnight.Ticks() - 1);
  EXPECT_EQ(midnight + TimeSpan::FromDays(1) - TimeSpan::FromHours(24), midnight);
}

TEST(DateTime, OutOfRangeArithmeticAndFieldsAssert) {
  // Must be in place before the first check, since the failures are caught as exceptions.
  ScopedThrowingAsserts asserts;
  EXPECT_THROW(DateTime::MaxValue.AddTicks(1), AssertFailure);
  EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), AssertFailure);
  // Far too large for a 64-bit tick count, so it has to be refused before the conversion to an
  // integer, which would be undefined.
  EXPECT_THROW(DateTime(2026, 1, 1).AddDays(1e300), AssertFailure);
  // NaN compares false with any bound, so a plain "too small or too large" test would let it
  // through.
  EXPECT_THROW(DateTime(2026, 1, 1).AddHours(std::nan("")), AssertFailure);
  EXPECT_THROW(DateTime(2026, 2, 29), AssertFailure);
  EXPECT_THROW(DateTime(2026, 12, 23, 24, 0, 0), AssertFailure);
  // The explicit 64-bit type selects the constructor that takes ticks.
  EXPECT_THROW(DateTime(int64_t{-1}), AssertFailure);
}

TEST(DateTime, ComparisonAndSubtractionIgnoreKind) {
  const DateTime utc(2026, 12, 23, 8, 0, 0, DateTimeKind::Utc);
  const DateTime local(2026, 12, 23, 8, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(utc, local);
  EXPECT_LT(utc, utc.AddTicks(1));
  EXPECT_GE(utc, local);
  // From 23:00 on the 22nd to 01:30 on the 24th is 26.5 hours, which splits into 1 day, 2 hours
  // and 30 minutes.
  const TimeSpan span = DateTime(2026, 12, 24, 1, 30, 0) - DateTime(2026, 12, 22, 23, 0, 0);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 30);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 26.5);
}

TEST(DateTime, IsoTextForEachKind) {
  const DateTime utc = DateTime(2026, 12, 23, 10, 5, 7, DateTimeKind::Utc).AddTicks(1'234'567);
  EXPECT_EQ(utc.ToIso8601(), "2026-12-23T10:05:07.1234567Z");
  EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).ToIso8601(), "2026-12-23T10:05:07.1234567");
  EXPECT_EQ(DateTime(1, 1, 1, DateTimeKind::Utc).ToIso8601(), "0001-01-01T00:00:00.0000000Z");

  // Local text carries the offset in force, whatever the machine's zone is.
  const DateTime local = utc.ToLocalTime();
  const std::string text = local.ToIso8601();
  // Date and time with seven decimals take 27 characters and an offset such as +05:30 takes 6. The
  // check also guards the substr(27) below.
  ASSERT_EQ(text.size(), 33u) << text;
  // Subtraction ignores the kind, so local minus UTC is the offset itself.
  const int64_t offsetMinutes = (local - utc).ticks / TimeSpan::TicksPerMinute;
  // Worked out without the sign, or the remainder would be negative too: -330 minutes must print
  // as -05:30.
  const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char expectedOffset[32];
  std::snprintf(expectedOffset, sizeof expectedOffset, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
  EXPECT_EQ(text.substr(27), expectedOffset);
}

TEST(DateTime, IsoRoundTripKeepsTicksAndKind) {
  const DateTime base = DateTime(2026, 7, 15, 12, 34, 56).AddTicks(7'654'321);
  // The suffix carries the kind: Z for UTC, an offset for local, nothing for unspecified.
  for (const DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
    const DateTime value = DateTime::SpecifyKind(base, kind);
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseIso8601(value.ToIso8601(), parsed)) << value.ToIso8601();
    EXPECT_EQ(parsed.Ticks(), value.Ticks()) << value.ToIso8601();
    EXPECT_EQ(parsed.Kind(), kind) << value.ToIso8601();
  }
}

TEST(DateTime, ParsesShortFractionsAndOffsets) {
  const DateTime utc(2026, 12, 23, 10, 5, 7, DateTimeKind::Utc);
  const struct {
    const char* text;
    DateTime expectedUtc;
    DateTimeKind kind;
  } cases[] = {
      {"2026-12-23T10:05:07Z", utc, DateTimeKind::Utc},
      {"2026-12-23T10:05:07.5Z", utc.AddSeconds(0.5), DateTimeKind::Utc},
      {"2026-12-23T10:05:07.123Z", utc.AddTicks(1'230'000), DateTimeKind::Utc},
      {"2026-12-23T10:05:07", utc, DateTimeKind::Unspecified},
      {"2026-12-23T10:05:07.0000001", utc.AddTicks(1), DateTimeKind::Unspecified},
      {"2026-12-23T12:05:07+02:00", utc, DateTimeKind::Local},
      {"2026-12-23T04:35:07.25-05:30", utc.AddSeconds(0.25), DateTimeKind::Local},
      {"2026-12-24T00:05:07+14:00", utc, DateTimeKind::Local},
  };
  for (const auto& c : cases) {
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseIso8601(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    // Text with an offset is turned into the machine's local time, so it is brought back to UTC
    // before comparing. For example, 04:35:07 at -05:30 is 10:05:07 UTC. The other kinds are
    // compared as they were read.
    const DateTime instant = c.kind == DateTimeKind::Local ? parsed.ToUniversalTime() : parsed;
    EXPECT_EQ(instant, c.expectedUtc) << c.text;
  }
}

TEST(DateTime, RejectsMalformedText) {
  // Several rows sit just past a limit accepted elsewhere: eight decimals instead of seven, +14:01
  // instead of +14:00. The last two are valid as written, but their offsets push the UTC instant
  // outside the range.
  const char* cases[] = {
      "",
      "garbage",
      "2026-12-23",
      "2026-12-23T10:05",
      "2026-12-23 10:05:07",
      "2026-13-01T00:00:00",
      "2026-02-29T00:00:00",
      "2026-12-32T00:00:00",
      "0000-01-01T00:00:00",
      "2026-12-23T24:00:00",
      "2026-12-23T10:60:00",
      "2026-12-23T10:05:60",
      "2026-12-23T10:05:07.",
      "2026-12-23T10:05:07.12345678",
      "2026-12-23T10:05:07.12a",
      "2026-12-23T10:05:07Zjunk",
      "2026-12-23T10:05:07 ",
      "2026-12-23T10:05:07+2:00",
      "2026-12-23T10:05:07+0200",
      "2026-12-23T10:05:07+14:01",
      "2026-12-23T10:05:07+02:60",
      "2026-12-23T10:05:07+02:00x",
      "2026-12-23T10:05:07-",
      "+026-12-23T10:05:07",
      "0001-01-01T00:00:00+01:00",
      "9999-12-31T23:59:59-01:00",
  };
  // An unlikely date in the output shows that a failed parse leaves the caller's value as it was.
  const DateTime sentinel(2001, 2, 3, 4, 5, 6, DateTimeKind::Utc);
  for (const char* text : cases) {
    DateTime out = sentinel;
    EXPECT_FALSE(DateTime::TryParseIso8601(text, out)) << text;
    EXPECT_EQ(out.Ticks(), sentinel.Ticks()) << text;
  }
}

TEST(DateTime, UnixSecondsConversions) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
  // 20,810 days of 86,400 seconds.
  EXPECT_EQ(DateTime::FromUnixSeconds(1'797'984'000), DateTime(2026, 12, 23));
  EXPECT_EQ(DateTime(2026, 12, 23, DateTimeKind::Utc).ToUnixSeconds(), 1'797'984'000);
  // Rounds down, also before 1970.
  EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc).ToUnixSeconds(), 1);
  // Half a second before 1970 is -0.5, which must go down to -1; cutting off the fraction would
  // give 0.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);
  // Multiplying such counts into ticks would overflow, so they are held to the range. The upper
  // end is the last whole second, without a fraction.
  EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime(9999, 12, 31, 23, 59, 59));
  EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN), DateTime::MinValue);

  const DateTime local = DateTime::FromUnixSeconds(1'797'984'000, DateTimeKind::Local);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  // The local value is converted back to UTC first, so the count is the same in any zone.
  EXPECT_EQ(local.ToUnixSeconds(), 1'797'984'000);
  EXPECT_EQ(DateTime::FromUnixSeconds(1'797'984'000, DateTimeKind::Unspecified).Kind(),
            DateTimeKind::Unspecified);
}

TEST(DateTime, LocalAndUniversalConversionsRoundTrip) {
  // Mid-month instants stay clear of the daylight-saving switches of every zone.
  for (const DateTime utc : {DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc),
                             DateTime(2026, 7, 15, 3, 30, 0, DateTimeKind::Utc),
                             DateTime(1985, 7, 15, 12, 0, 0, DateTimeKind::Utc)}) {
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc) << utc;
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // A value that is already local stays as it is; converting again would add the offset twice.
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    // Unspecified is local on the way to UTC and UTC on the way to local.
    EXPECT_EQ(DateTime::SpecifyKind(local, DateTimeKind::Unspecified).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).ToLocalTime(), local);
  }
  // In a zone ahead of UTC both conversions would step outside the range, the first past its end
  // and the second before its start. The results must stay within it.
  EXPECT_EQ(DateTime::MaxValue.ToLocalTime().Year(), 9999);
  EXPECT_EQ(DateTime::MinValue.ToUniversalTime().Year(), 1);
}

// The build machine runs in UTC, where a reversed offset sign would go unseen; a pinned zone shows it.
TEST(DateTime, ConversionsFollowThePinnedZone) {
  {
    // POSIX rules count westward, so -5:30 means 5 hours 30 minutes ahead of UTC: 20:00 becomes
    // 01:30 the next day.
    ScopedTimeZone zone("XST-5:30");
    const DateTime utc(2026, 12, 23, 20, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2026, 12, 24, 1, 30, 0));
    EXPECT_EQ(local.ToIso8601(), "2026-12-24T01:30:00.0000000+05:30");
    EXPECT_EQ(local.ToUniversalTime(), utc);
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseIso8601("2026-12-23T20:00:00Z", parsed));
    EXPECT_EQ(parsed.ToLocalTime(), local);
    ASSERT_TRUE(DateTime::TryParseIso8601("2026-12-23T12:00:00-08:00", parsed));
    // 12:00 at -08:00 is 20:00 UTC. The parsed value is in the pinned zone, not in the offset of
    // the text.
    EXPECT_EQ(parsed, DateTime(2026, 12, 24, 1, 30, 0));
  }
  {
    // Five hours behind UTC in winter and four in summer, with summer time from the second Sunday
    // in March to the first in November.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Local).ToIso8601(),
              "2026-01-15T12:00:00.0000000-05:00");
    EXPECT_EQ(DateTime(2026, 7, 15, 12, 0, 0, DateTimeKind::Local).ToIso8601(),
              "2026-07-15T12:00:00.0000000-04:00");
    EXPECT_EQ(DateTime(2026, 7, 15, 12, 0, 0, DateTimeKind::Local).ToUnixSeconds(),
              DateTime(2026, 7, 15, 16, 0, 0, DateTimeKind::Utc).ToUnixSeconds());
    // A day that starts in winter time and ends in summer time.
    const DateTime beforeSwitch = DateTime(2026, 3, 8, 6, 59, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(beforeSwitch, DateTime(2026, 3, 8, 1, 59, 0));
    // 06:59 UTC is 01:59 in winter time, and two minutes later the clock reads 03:01. The step is
    // made in UTC because adding two minutes to the local value would give 02:01, a time skipped
    // that day.
    EXPECT_EQ(beforeSwitch.ToUniversalTime().AddMinutes(2).ToLocalTime(), DateTime(2026, 3, 8, 3, 1, 0));
  }
}

}  // namespace
}  // namespace engine

/*
 * Turns counts, durations and money into display text, and converts between dates and Unix
 * seconds. Counts are cut to three digits and then written by Scaled; money is rounded and then
 * split by Grouped, using the one shared separator string that SetGroupSeparator replaces for
 * later calls. The clock is read only where the caller passes no date.
 */
#include "game/common/FBUtils.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/time/SystemClock.h"
#include "engine/time/TimeSpan.h"

namespace game {
namespace {

// Built on first use, so a call made during static initialisation already finds the comma.
std::string& Separator() {
  static std::string separator = ",";
  return separator;
}

std::string Grouped(std::string digits, const std::string& separator) {
  // Works from the right, so positions still to come do not move: 1234567 becomes 1234,567 and
  // then 1,234,567. Stopping at 3 keeps i from wrapping below zero.
  for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, separator);
  return digits;
}

// value / unit with at most two decimals, trailing zeros and point dropped, half away from zero.
std::string Scaled(unsigned long long value, unsigned long long unit, const char* suffix) {
  unsigned long long whole = value / unit;
  unsigned long long hundredths = ((value % unit) * 100 + unit / 2) / unit;
  // Rounding can fill up the fraction: 1995 over 1000 gives (99500 + 500) / 1000 = 100, which has
  // to carry into whole because the digits below can show at most 99.
  if (hundredths == 100) {
    ++whole;
    hundredths = 0;
  }
  std::string text = std::to_string(whole);
  if (hundredths != 0) {
    text += '.';
    // The tens digit is written even when it is 0, so 5 hundredths read ".05" while 50 read ".5".
    text += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
  }
  return text + suffix;
}

}  // namespace

std::string FBUtils::FormatNumber(long long n) {
  // Unsigned magnitude so LLONG_MIN has one too.
  const unsigned long long magnitude =
      n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  int digits = 1;
  for (unsigned long long rest = magnitude; rest >= 10; rest /= 10) ++digits;
  unsigned long long scale = 1;
  // One factor of ten for each digit past the third, so the division below cuts and does not
  // round: 12999 has scale 100, is kept as 12900 and reads "12.9K".
  for (int i = 3; i < digits; ++i) scale *= 10;
  const unsigned long long kept = magnitude / scale * scale;

  std::string text;
  if (kept > 999'999'999ull) {
    text = Scaled(kept, 1'000'000'000ull, "B");
  } else if (kept > 999'999ull) {
    text = Scaled(kept, 1'000'000ull, "M");
  } else if (kept < 1000ull) {
    text = std::to_string(kept);
  } else {
    text = Scaled(kept, 1000ull, "K");
  }
  return n < 0 ? "-" + text : text;
}

std::string FBUtils::GetTimeDurationText(int seconds) {
  const engine::TimeSpan span{seconds * engine::TimeSpan::TicksPerSecond};
  const int hours = span.Hours();
  // Minutes are dropped once there is a full hour: 5400 seconds read "1 hour".
  if (hours > 1) return std::to_string(hours) + " hours";
  if (hours == 1) return "1 hour";
  return std::to_string(span.Minutes()) + " minutes";
}

engine::DateTime FBUtils::GetNextTime(engine::DayOfWeek day, int hours, engine::DateTime now) {
  const engine::DateTime today = now.Date();
  // Adding 7 avoids a negative remainder: target 1 on a day 5 is (1 - 5 + 7) % 7 = 3 days ahead.
  // The same weekday gives 0, even when the hour has already passed.
  const int daysAhead = (static_cast<int>(day) - static_cast<int>(today.DayOfWeek()) + 7) % 7;
  return today.AddDays(daysAhead).AddHours(hours);
}

engine::DateTime FBUtils::GetNextTime(engine::DayOfWeek day, int hours) {
  return GetNextTime(day, hours, engine::SystemClock::Now());
}

bool FBUtils::IsDay0(long long day0, engine::DateTime now) {
  if (day0 == -1) return true;
  const engine::DateTime localNow = now.Kind() == engine::DateTimeKind::Utc ? now.ToLocalTime() : now;
  return TimeStampToDate(day0).Date() == localNow.Date();
}

long long FBUtils::ConvertDateToTimeStamp(engine::DateTime date) { return date.ToUnixSeconds(); }

long long FBUtils::GetLocalTimeStamp() { return ConvertDateToTimeStamp(engine::SystemClock::Now()); }

engine::DateTime FBUtils::TimeStampToDate(long long timeStamp) {
  return engine::DateTime::FromUnixSeconds(timeStamp, engine::DateTimeKind::Local);
}

std::string FBUtils::convertMoneyToLocalLocale(double amount) {
  if (std::isnan(amount)) return "NaN";
  if (std::isinf(amount)) return amount < 0 ? "-Infinity" : "Infinity";
  const double rounded = std::round(amount);
  // %.0f prints every digit of large amounts; the sign is put back after grouping, and -0 reads "0".
  char digits[400];
  // The largest finite double has 309 digits before the point, so 400 characters are enough.
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
  const std::string text = Grouped(digits, Separator());
  return rounded < 0 ? "-" + text : text;
}

void FBUtils::SetGroupSeparator(std::string separator) { Separator() = std::move(separator); }

// The reference is to the live string, so it also shows later changes.
const std::string& FBUtils::GroupSeparator() { return Separator(); }

bool FBUtils::Contains(int mask, int layer) {
  // Shifting by a negative count, or by the full width of the value, is undefined, so those layers
  // are turned away first.
  if (layer < 0 || layer > 31) return false;
  return ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

void FBUtils::DestroyChildrenImmediately(engine::Transform* parent) {
  if (!parent) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    engine::Object::DestroyImmediate(parent->GetChild(i)->gameObject());
  }
}

}  // namespace game

/*
 * Pins down how TimeSpan splits a tick count into parts, builds one from fractional units and
 * prints it. The component getters give what is left after the larger units, while the Total
 * getters give the whole span in one unit.
 */
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace engine {
namespace {

std::string Text(TimeSpan span) {
  std::ostringstream out;
  out << span;
  return out.str();
}

TEST(TimeSpan, ComponentsAreTheRemaindersOfEachUnit) {
  const TimeSpan span = TimeSpan::FromDays(3) + TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59) +
                        TimeSpan::FromSeconds(58) + TimeSpan::FromMilliseconds(7);
  EXPECT_EQ(span.Days(), 3);
  EXPECT_EQ(span.Hours(), 23);
  EXPECT_EQ(span.Minutes(), 59);
  EXPECT_EQ(span.Seconds(), 58);
  EXPECT_EQ(span.Milliseconds(), 7);
  EXPECT_NEAR(span.TotalHours(), 3 * 24 + 23 + 59.0 / 60 + 58.007 / 3600, 1e-12);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(25).TotalDays(), 25.0 / 24);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);

  // 25 hours is one day and one hour, not 25 hours.
  EXPECT_EQ(TimeSpan::FromHours(25).Hours(), 1);
  EXPECT_EQ(TimeSpan::FromMinutes(61).Minutes(), 1);

  // Parts of a negative span truncate toward zero and each keeps the sign: -90 minutes is -1 hour
  // and -30 minutes, not -2 hours and +30.
  const TimeSpan negative = -TimeSpan::FromMinutes(90);
  EXPECT_EQ(negative.Hours(), -1);
  EXPECT_EQ(negative.Minutes(), -30);
  EXPECT_DOUBLE_EQ(negative.TotalMinutes(), -90);
}

TEST(TimeSpan, FactoriesRoundToTheNearestTick) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).ticks, 15'000'000);
  // This is 12,345,678.9 ticks, so truncation would give ...678. The negative case mirrors it.
  EXPECT_EQ(TimeSpan::FromSeconds(1.23456789).ticks, 12'345'679);
  EXPECT_EQ(TimeSpan::FromSeconds(-1.23456789).ticks, -12'345'679);
  EXPECT_EQ(TimeSpan::FromMinutes(0.5), TimeSpan::FromSeconds(30));
  EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan::FromHours(24));
  EXPECT_EQ(TimeSpan::FromMilliseconds(1).ticks, TimeSpan::TicksPerMillisecond);
}

TEST(TimeSpan, PrintsDaysClockAndFraction) {
  EXPECT_EQ(Text(TimeSpan{}), "00:00:00");
  EXPECT_EQ(Text(TimeSpan::FromSeconds(3723)), "01:02:03");
  EXPECT_EQ(Text(TimeSpan::FromDays(2) + TimeSpan::FromMilliseconds(5)), "2.00:00:00.0050000");
  EXPECT_EQ(Text(-TimeSpan::FromSeconds(1)), "-00:00:01");
  // The smallest value has no positive counterpart in 64 bits, so printing cannot simply negate
  // the span first.
  EXPECT_EQ(Text(TimeSpan{INT64_MIN}), "-10675199.02:48:05.4775808");
}

}  // namespace
}  // namespace engine

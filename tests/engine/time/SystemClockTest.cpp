/*
 * Checks that SystemClock can be pinned to a chosen instant, moved by hand and released to real
 * time. The pin is static state shared by the whole process, so a test sets it, reads it back
 * through UtcNow, Now and Uptime, and the fixture clears it afterwards. The wall clock and the
 * uptime are checked apart, because one pinned clock drives both but not every call moves both.
 */
#include "engine/time/SystemClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/util/Assert.h"

namespace engine {
namespace {

class SystemClockTest : public ::testing::Test {
 protected:
  // Without this a pinned time would leak into whichever test runs next in the same process.
  void TearDown() override { SystemClock::SetFixedUtc(std::nullopt); }
};

TEST_F(SystemClockTest, PinnedClockReportsAndAdvances) {
  const DateTime pinned(2026, 12, 23, 10, 0, 0, DateTimeKind::Utc);
  SystemClock::SetFixedUtc(pinned);
  EXPECT_TRUE(SystemClock::IsFixed());
  EXPECT_EQ(SystemClock::UtcNow(), pinned);
  EXPECT_EQ(SystemClock::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(SystemClock::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(SystemClock::Now(), pinned.ToLocalTime());

  SystemClock::AdvanceFixed(TimeSpan::FromHours(30));
  // Thirty hours crosses midnight: 10:00 on the 23rd becomes 16:00 on the 24th.
  EXPECT_EQ(SystemClock::UtcNow(), DateTime(2026, 12, 24, 16, 0, 0));
  EXPECT_EQ(SystemClock::Now().ToUniversalTime(), DateTime(2026, 12, 24, 16, 0, 0));
}

TEST_F(SystemClockTest, PinningTakesTheInstantOfAnyKind) {
  const DateTime utc(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc);
  SystemClock::SetFixedUtc(utc.ToLocalTime());
  EXPECT_EQ(SystemClock::UtcNow(), utc);
  // An unspecified time is taken as UTC already, so its digits stay and only the kind changes,
  // whereas the local time above is converted.
  SystemClock::SetFixedUtc(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified));
  EXPECT_EQ(SystemClock::UtcNow(), utc);
  EXPECT_EQ(SystemClock::UtcNow().Kind(), DateTimeKind::Utc);
}

TEST_F(SystemClockTest, RealClockMatchesTheSystemClock) {
  // Pinning first makes the next line prove that an empty optional really releases the clock.
  SystemClock::SetFixedUtc(DateTime(2026, 1, 1, DateTimeKind::Utc));
  SystemClock::SetFixedUtc(std::nullopt);
  EXPECT_FALSE(SystemClock::IsFixed());
  using std::chrono::seconds;
  using std::chrono::system_clock;
  // Two direct readings bracket the one under test, so the check still holds when a second ticks
  // over in between.
  const int64_t before = std::chrono::duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  const DateTime now = SystemClock::UtcNow();
  const int64_t after = std::chrono::duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  EXPECT_GE(now.ToUnixSeconds(), before);
  EXPECT_LE(now.ToUnixSeconds(), after);
}

// A pinned device's uptime moves only with real time: setting the wall clock leaves it, and a restart
// of the device begins a new start at zero.
TEST_F(SystemClockTest, PinnedUptimeMovesWithRealTimeOnly) {
  SystemClock::SetFixedUtc(DateTime(2027, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  const DeviceUptime start = *SystemClock::Uptime();
  SystemClock::AdvanceFixed(TimeSpan::FromDays(2));
  EXPECT_EQ(SystemClock::Uptime()->sinceBoot, start.sinceBoot);
  SystemClock::PassFixed(TimeSpan::FromMinutes(5));
  // Two days of AdvanceFixed and five minutes of PassFixed both show on the wall clock, but only
  // the five minutes count as uptime.
  EXPECT_EQ(SystemClock::UtcNow(), DateTime(2027, 1, 3, 0, 5, 0, DateTimeKind::Utc));
  EXPECT_EQ(SystemClock::Uptime()->sinceBoot - start.sinceBoot, TimeSpan::FromMinutes(5));
  EXPECT_EQ(SystemClock::Uptime()->bootId, start.bootId);
  SystemClock::RebootFixed();
  EXPECT_NE(SystemClock::Uptime()->bootId, start.bootId);
  EXPECT_EQ(SystemClock::Uptime()->sinceBoot, TimeSpan{});
}

TEST_F(SystemClockTest, RealUptimeNeverRunsBack) {
  const std::optional<DeviceUptime> first = SystemClock::Uptime();
  if (!first) GTEST_SKIP() << "this system does not tell its start";
  const std::optional<DeviceUptime> second = SystemClock::Uptime();
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->bootId, first->bootId);
  // Equality is allowed because both readings may fall on the same tick.
  EXPECT_GE(second->sinceBoot, first->sinceBoot);
  EXPECT_GT(first->sinceBoot, TimeSpan{});
}

TEST_F(SystemClockTest, AdvancingTheRealClockAsserts) {
  struct AssertFailure {};
  // The handler is global, so the old one is kept and put back. Throwing a local type turns the
  // assertion into something EXPECT_THROW can catch.
  const AssertHandler previous =
      SetAssertHandler([](const char*, const char*, int) { throw AssertFailure{}; });
  EXPECT_THROW(SystemClock::AdvanceFixed(TimeSpan::FromSeconds(1)), AssertFailure);
  SetAssertHandler(previous);
}

}  // namespace
}  // namespace engine

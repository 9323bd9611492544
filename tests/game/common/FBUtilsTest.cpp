/*
 * Runs the helper functions against tables of inputs and exact results: number, duration and money
 * texts, dates and time stamps, random picks, copies and layer masks. Tests that fix the clock,
 * replace the assert handler or change the group separator alter state shared by the whole process
 * and put it back before they end, so the order of the tests does not matter.
 */
#include "game/common/FBUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/time/SystemClock.h"
#include "engine/util/Assert.h"
#include "engine/util/Random.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;

// Thrown by the assert handler that the PickRandom test installs, which turns a failed assertion
// into something EXPECT_THROW can catch.
struct AssertFailure {};

// Digits after the third are cut, not rounded, so 999999 is "999K" and never "1000K". Zeros at the
// end of the fraction go too: 1009 becomes 1.00 and then "1K". B is the largest unit, so
// 1234567890123 is cut to 1230 of them. LLONG_MIN is listed because its positive counterpart does
// not fit a long long.
TEST(FBUtils, FormatNumberKeepsThreeLeadingDigits) {
  const struct {
    long long n;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {5, "5"},
      {999, "999"},
      {1000, "1K"},
      {1234, "1.23K"},
      {1009, "1K"},
      {1010, "1.01K"},
      {12345, "12.3K"},
      {123456, "123K"},
      {999999, "999K"},
      {1000000, "1M"},
      {1500000, "1.5M"},
      {999999999, "999M"},
      {1000000000, "1B"},
      {1500000000, "1.5B"},
      {1234567890123, "1230B"},
      {LLONG_MAX, "9220000000B"},
      {-12345, "-12.3K"},
      {-999, "-999"},
      {LLONG_MIN, "-9220000000B"},
  };
  for (const auto& c : cases) EXPECT_EQ(FBUtils::FormatNumber(c.n), c.expected) << c.n;
}

// Whole days are dropped: 86400 + 3600 seconds is one day and one hour and reads "1 hour". Minutes
// appear only when the hour component is 0, so 7199 seconds, 1:59:59, is "1 hour" and exactly one
// day is "0 minutes".
TEST(FBUtils, DurationTextUsesTheHourAndMinuteComponents) {
  const struct {
    int seconds;
    const char* expected;
  } cases[] = {
      {0, "0 minutes"},     {59, "0 minutes"},   {60, "1 minutes"}, {3599, "59 minutes"},
      {3600, "1 hour"},     {7199, "1 hour"},    {7200, "2 hours"}, {86400 + 3600, "1 hour"},
      {86400, "0 minutes"}, {86399, "23 hours"},
  };
  for (const auto& c : cases) EXPECT_EQ(FBUtils::GetTimeDurationText(c.seconds), c.expected) << c.seconds;
}

TEST(FBUtils, NextTimeIsTodayOrWithinTheWeek) {
  // 2026-12-23 is a Wednesday; the hour of "now" does not matter, only its date.
  const DateTime now(2026, 12, 23, 15, 45, 0, DateTimeKind::Local);
  // Asking for the current weekday gives today even when the hour has passed, so the result can
  // lie before now: 10:00 here against 15:45. Tuesday is the far end, six days on, 23 + 6 = 29.
  EXPECT_EQ(FBUtils::GetNextTime(DayOfWeek::Wednesday, 10, now), DateTime(2026, 12, 23, 10, 0, 0));
  EXPECT_EQ(FBUtils::GetNextTime(DayOfWeek::Thursday, 0, now), DateTime(2026, 12, 24));
  EXPECT_EQ(FBUtils::GetNextTime(DayOfWeek::Tuesday, 20, now), DateTime(2026, 12, 29, 20, 0, 0));
  EXPECT_EQ(FBUtils::GetNextTime(DayOfWeek::Tuesday, 20, now).Kind(), DateTimeKind::Local);

  // Tries all 49 pairs of start and target weekday, from Sunday the 20th. At 23:00 the wanted hour
  // 6 is already past, yet the date must stay within today and the six days after it.
  for (int start = 0; start < 7; ++start) {
    const DateTime from = DateTime(2026, 12, 20).AddDays(start).AddHours(23);
    for (int target = 0; target < 7; ++target) {
      const DateTime next = FBUtils::GetNextTime(static_cast<DayOfWeek>(target), 6, from);
      EXPECT_EQ(next.DayOfWeek(), static_cast<DayOfWeek>(target)) << from;
      EXPECT_EQ(next.Hour(), 6);
      EXPECT_GE(next.Date(), from.Date());
      EXPECT_LT(next.Date(), from.Date().AddDays(7));
    }
  }
}

TEST(FBUtils, NextTimeWithoutNowReadsTheClock) {
  // The clock stands still while both calls read it, so they see the same moment, and it is
  // released before the checks.
  engine::SystemClock::SetFixedUtc(DateTime(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc));
  const DateTime localNow = engine::SystemClock::Now();
  const DateTime next = FBUtils::GetNextTime(DayOfWeek::Sunday, 8);
  engine::SystemClock::SetFixedUtc(std::nullopt);
  EXPECT_EQ(next, FBUtils::GetNextTime(DayOfWeek::Sunday, 8, localNow));
  EXPECT_EQ(next.Kind(), DateTimeKind::Local);
}

// A stamp of -1 counts as day 0. Others are judged by calendar date and not by elapsed time: 23:30
// today passes, while 23:59 yesterday fails though it is nearer to noon. The stamps are built from
// local times, so the cases do not depend on the machine's time zone.
TEST(FBUtils, IsDay0ComparesLocalDates) {
  const DateTime now(2026, 12, 23, 12, 0, 0, DateTimeKind::Local);
  const DateTime today = now.Date();
  const auto stamp = [](DateTime local) { return FBUtils::ConvertDateToTimeStamp(local); };
  EXPECT_TRUE(FBUtils::IsDay0(-1, now));
  EXPECT_TRUE(FBUtils::IsDay0(stamp(today.AddMinutes(30)), now));
  EXPECT_TRUE(FBUtils::IsDay0(stamp(today.AddHours(23.5)), now));
  EXPECT_FALSE(FBUtils::IsDay0(stamp(today.AddMinutes(-1)), now));
  EXPECT_FALSE(FBUtils::IsDay0(stamp(today.AddDays(-1).AddHours(12)), now));
  EXPECT_FALSE(FBUtils::IsDay0(stamp(today.AddDays(1)), now));
  // A UTC "now" is the same moment, so it names the same local day.
  EXPECT_TRUE(FBUtils::IsDay0(stamp(today.AddMinutes(30)), now.ToUniversalTime()));
}

TEST(FBUtils, TimeStampsAreUnixSecondsOfTheInstant) {
  EXPECT_EQ(FBUtils::ConvertDateToTimeStamp(DateTime(1970, 1, 1, DateTimeKind::Utc)), 0);
  EXPECT_EQ(FBUtils::ConvertDateToTimeStamp(DateTime(2026, 12, 23, DateTimeKind::Utc)), 1'797'984'000);
  const DateTime local = FBUtils::TimeStampToDate(1'797'984'000);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime(), DateTime(2026, 12, 23));
  EXPECT_EQ(FBUtils::ConvertDateToTimeStamp(local), 1'797'984'000);

  engine::SystemClock::SetFixedUtc(DateTime(2026, 12, 23, 0, 0, 30, DateTimeKind::Utc));
  // Despite its name the result has no zone offset: 30 seconds after midnight UTC gives the stamp
  // above plus 30.
  const long long now = FBUtils::GetLocalTimeStamp();
  engine::SystemClock::SetFixedUtc(std::nullopt);
  EXPECT_EQ(now, 1'797'984'030);
}

// The first pass records the indices that seed 99 yields; the second replays the seed through
// PickRandom. They agree only if each pick makes exactly one draw over the list's size. Comparing
// addresses also shows that the result refers to the list's own element, not to a copy.
TEST(FBUtils, PickRandomDrawsEveryIndexFromTheGameRandom) {
  const std::vector<std::string> list{"oak", "pine", "birch", "maple"};
  engine::Random::SetSeed(99);
  std::vector<int> indices;
  for (int i = 0; i < 50; ++i) indices.push_back(engine::Random::Range(0, 4));
  engine::Random::SetSeed(99);
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string& picked = FBUtils::PickRandom(list);
    EXPECT_EQ(&picked, &list[indices[i]]);
    seen.insert(picked);
  }
  EXPECT_EQ(seen.size(), list.size());

  const engine::AssertHandler previous =
      engine::SetAssertHandler([](const char*, const char*, int) { throw AssertFailure{}; });
  EXPECT_THROW(FBUtils::PickRandom(std::vector<int>{}), AssertFailure);
  engine::SetAssertHandler(previous);
}

struct Board {
  std::string name;
  std::vector<std::vector<int>> screws;
  int cachedScore = 0;  // derived at run time, so it is not saved
};

// The JSON library finds this pair by argument-dependent lookup, so both must stay in Board's
// namespace. Neither touches cachedScore, so a deep clone has the initial 0 where the original had
// 77.
void to_json(nlohmann::json& json, const Board& board) {
  json = {{"name", board.name}, {"screws", board.screws}};
}

void from_json(const nlohmann::json& json, Board& board) {
  json.at("name").get_to(board.name);
  json.at("screws").get_to(board.screws);
}

TEST(FBUtils, ClonesAreIndependentCopies) {
  const std::vector<int> original{3, 1, 2};
  std::vector<int> copy = FBUtils::Clone(original);
  copy[0] = 9;
  EXPECT_EQ(original, (std::vector<int>{3, 1, 2}));

  const Board board{"level 4", {{1, 2}, {3}}, 77};
  Board deep = FBUtils::DeepClone(board);
  EXPECT_EQ(deep.name, "level 4");
  EXPECT_EQ(deep.screws, board.screws);
  EXPECT_EQ(deep.cachedScore, 0);
  deep.screws[0][0] = 5;
  EXPECT_EQ(board.screws[0][0], 1);

  const std::map<std::string, std::vector<Board>> nested{{"world", {board}}};
  EXPECT_EQ(FBUtils::DeepClone(nested).at("world").at(0).screws, board.screws);
}

// Halves go away from zero (2.5 to 3, -1234.5 to -1,235), and rounding comes before grouping, so
// 999.5 gains a separator. A negative amount that rounds to zero loses its sign.
TEST(FBUtils, MoneyIsRoundedAndGrouped) {
  const struct {
    double amount;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {2.5, "3"},
      {999.4, "999"},
      {999.5, "1,000"},
      {1234567.5, "1,234,568"},
      {-1234.5, "-1,235"},
      {-0.4, "0"},
      {1e15, "1,000,000,000,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FBUtils::convertMoneyToLocalLocale(c.amount), c.expected) << c.amount;

  FBUtils::SetGroupSeparator(".");
  EXPECT_EQ(FBUtils::convertMoneyToLocalLocale(1234567), "1.234.567");
  // The separator is a string because it may take more than one byte, as the no-break space does
  // in UTF-8.
  FBUtils::SetGroupSeparator("\u00a0");
  EXPECT_EQ(FBUtils::convertMoneyToLocalLocale(12345), "12\u00a0345");
  FBUtils::SetGroupSeparator(",");
  EXPECT_EQ(FBUtils::GroupSeparator(), ",");
}

// Layers outside 0 to 31 give false even for -1, which has all bits set; a bare shift by 32 or by
// -1 would be undefined. Layer 31 is the sign bit, the only one set in INT_MIN.
TEST(FBUtils, ContainsTestsOneLayerBit) {
  const struct {
    int mask;
    int layer;
    bool expected;
  } cases[] = {
      {0b101, 0, true},     {0b101, 1, false}, {0b101, 2, true}, {-1, 31, true}, {INT_MIN, 31, true},
      {INT_MIN, 30, false}, {-1, 32, false},   {-1, -1, false},  {1, 33, false}, {0, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FBUtils::Contains(c.mask, c.layer), c.expected) << c.mask << " " << c.layer;
}

}  // namespace
}  // namespace game

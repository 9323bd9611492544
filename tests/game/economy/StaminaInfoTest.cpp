/*
 * Steps a stamina record through chosen moments and checks its points and its timer after each
 * call. A table of cases feeds one loop, which sets up a record and then runs the ticks of the
 * case on that same record, so a later tick depends on what the earlier ones left. The other tests
 * cover rules that cannot give points and a record built straight from its rules.
 */
#include "game/economy/StaminaInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// At most 5 points, one per 1800 seconds, which is why the expected due times below move in steps
// of 30 minutes.
constexpr StaminaConfigData FivePerHalfHour{5, 1800, 20};

TimeSpan Minutes(double m) { return TimeSpan::FromMinutes(m); }

// One step taken `at` after the start, and the record it leaves: the points and when the next is due
// (none for no timer).
struct Tick {
  // Neighbouring ticks with the same value are repeated calls at one moment. A call gives at most
  // one point, so catching up takes several.
  TimeSpan at;
  int stamina;
  std::optional<TimeSpan> due;
};

struct RegenCase {
  std::string name;
  int stamina;
  std::optional<TimeSpan> due;  // from the start; none for no timer
  std::vector<Tick> ticks;
};

TEST(StaminaInfoRegeneration, OnePointAStepTimedFromWhenTheLastWasDue) {
  const DateTime start(2027, 6, 10, 12, 0, 0);
  // One tick past the due time is enough for a point, while the due time itself is not.
  const TimeSpan tick = TimeSpan{1};
  const std::vector<RegenCase> cases = {
      {"0 of 5, due 40 minutes ago: two points, then the third 20 minutes on",
       0,
       -Minutes(40),
       {{{}, 1, -Minutes(10)},
        {{}, 2, Minutes(20)},
        {{}, 2, Minutes(20)},
        {Minutes(20), 2, Minutes(20)},
        {Minutes(20) + tick, 3, Minutes(50)}}},
      {"0 of 5, due 3 hours ago: five steps give five points, the sixth stops the timer",
       0,
       -Minutes(180),
       {{{}, 1, -Minutes(150)},
        {{}, 2, -Minutes(120)},
        {{}, 3, -Minutes(90)},
        {{}, 4, -Minutes(60)},
        {{}, 5, -Minutes(30)},
        {{}, 5, std::nullopt}}},
      {"due 2 hours ahead with 30 minutes a point: the clock went back, the timer restarts",
       0,
       Minutes(120),
       {{{}, 0, Minutes(30)}, {Minutes(10), 0, Minutes(30)}}},
      {"due exactly one recovery time ahead is no clock going back", 1, Minutes(30), {{{}, 1, Minutes(30)}}},
      {"due exactly now still waits; a tick later the point comes", 1, TimeSpan{}, {{{}, 1, TimeSpan{}}, {tick, 2, Minutes(30)}}},
      {"no timer below the maximum: it starts", 3, std::nullopt, {{{}, 3, Minutes(30)}}},
      {"full: the timer is switched off", 5, Minutes(5), {{{}, 5, std::nullopt}}},
      {"past the maximum after a purchase: nothing is taken back", 7, std::nullopt, {{{}, 7, std::nullopt}}},
  };
  for (const RegenCase& c : cases) {
    SCOPED_TRACE(c.name);
    StaminaInfo record;
    record.stamina = c.stamina;
    // The record has no optional: zeroTime is its mark for no timer, so an empty due is translated
    // here and again in the check.
    record.timeToRegainStamina = c.due ? start + *c.due : StaminaInfo::zeroTime;
    for (size_t i = 0; i < c.ticks.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const Tick& t = c.ticks[i];
      record.ReCaculateStamina(FivePerHalfHour, start + t.at);
      EXPECT_EQ(record.stamina, t.stamina);
      EXPECT_EQ(record.timeToRegainStamina, t.due ? start + *t.due : StaminaInfo::zeroTime);
    }
  }
}

TEST(StaminaInfoRegeneration, RulesThatCannotRegenerateChangeNothing) {
  const DateTime now(2027, 6, 10, 12, 0, 0);
  for (const StaminaConfigData& bad : {StaminaConfigData{5, 0, 20}, StaminaConfigData{5, -60, 20},
                                       StaminaConfigData{0, 1800, 20}}) {
    StaminaInfo record;
    // Ten hours overdue, so a point wrongly given or a timer wrongly moved or cleared would show.
    record.timeToRegainStamina = now - Minutes(600);
    record.ReCaculateStamina(bad, now);
    record.ReCaculateStamina(bad);
    EXPECT_EQ(record.stamina, 0) << bad.maxStamina << " / " << bad.recoveryTime;
    EXPECT_EQ(record.timeToRegainStamina, now - Minutes(600));
  }
}

TEST(StaminaInfoRegeneration, ARecordMadeFromItsRulesIsFullWithNoTimer) {
  const StaminaInfo made(StaminaConfigData{4, 900, 10});
  EXPECT_EQ(made.Stamina(), 4);
  EXPECT_EQ(made.timeToRegainStamina, StaminaInfo::zeroTime);
  EXPECT_EQ(made.gameMode, GameMode::None);
}

}  // namespace
}  // namespace game

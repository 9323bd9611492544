/*
 * Checks how the remaining stamina time is written as text, through a static function that needs
 * no engine fixture.
 */
#include "game/ui/StaminaUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::TimeSpan;

TEST(StaminaUiTimeLabel, MinutesBelowAnHourHoursFromItAndNothingBelowZero) {
  struct Case {
    TimeSpan left;
    std::string shown;
  };
  // Fractions are cut, not rounded: 3599.9 seconds stays "59:59". Hours are not folded into days,
  // and 3665 seconds splits into 1 hour, 1 minute and 5 seconds.
  const std::vector<Case> cases = {
      {TimeSpan::FromSeconds(3599), "59:59"},
      {TimeSpan::FromSeconds(3599.9), "59:59"},
      {TimeSpan::FromSeconds(3600), "1:00:00"},
      {TimeSpan::FromSeconds(3600 + 65), "1:01:05"},
      {TimeSpan::FromHours(30), "30:00:00"},
      {TimeSpan::FromSeconds(61), "1:01"},
      {TimeSpan::FromSeconds(0.5), "0:00"},
      {TimeSpan{}, "0:00"},
      // Between the due time and the step that pays the point.
      {TimeSpan::FromSeconds(-0.5), "0:00"},
      {-TimeSpan::FromHours(2), "0:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(StaminaUi::TimeLabel(c.left), c.shown) << c.left;
}

}  // namespace
}  // namespace game

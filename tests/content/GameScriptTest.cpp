#include "content/GameScript.h"

#include <gtest/gtest.h>

namespace content {
namespace {

TEST(GameScriptTest, ReadsEveryKindOfStep) {
  const std::string text =
      "# boot to the menu\n"
      "\n"
      "wait 1.5\n"
      "tap \"Button Play\"\n"
      "tap Settings\n"
      "tapworld -1.6 3.1\n"
      "expect PopupMainMenu visible\n"
      "expect \"Popup Settings\" hidden\n"
      "expect LevelText text=Level 2 of 40\n"
      "solve\n"
      "back\n"
      "quit\n";
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseGameScript(text, steps, &error)) << error;
  ASSERT_EQ(steps.size(), 10u);
  using Kind = ScriptStep::Kind;
  EXPECT_EQ(steps[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[1].name, "Button Play");
  EXPECT_EQ(steps[2].name, "Settings");
  EXPECT_EQ(steps[3].kind, Kind::TapWorld);
  EXPECT_FLOAT_EQ(steps[3].world.x, -1.6f);
  EXPECT_FLOAT_EQ(steps[3].world.y, 3.1f);
  EXPECT_EQ(steps[4].kind, Kind::ExpectVisible);
  EXPECT_EQ(steps[5].kind, Kind::ExpectHidden);
  EXPECT_EQ(steps[5].name, "Popup Settings");
  EXPECT_EQ(steps[6].kind, Kind::ExpectText);
  EXPECT_EQ(steps[6].text, "Level 2 of 40");
  EXPECT_EQ(steps[7].kind, Kind::Solve);
  EXPECT_EQ(steps[8].kind, Kind::Back);
  EXPECT_EQ(steps[9].kind, Kind::Quit);
}

TEST(GameScriptTest, NamesTheLineItCannotRead) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump 3", "line 1: unknown step 'jump'"},
      {"wait\n", "line 1: wait takes a number of seconds"},
      {"wait soon", "line 1: wait takes a number of seconds"},
      {"wait -1", "line 1: wait takes a number of seconds"},
      {"tap\n", "line 1: tap takes one name"},
      {"tap a b", "line 1: tap takes one name"},
      {"tap \"Button Play", "line 1: tap takes one name"},
      {"\n# fine\ntapworld 1", "line 3: tapworld takes two numbers"},
      {"expect Menu", "line 1: expect takes a name and visible"},
      {"expect Menu shown", "line 1: expect takes visible, hidden or text=..., not 'shown'"},
      {"solve now", "line 1: solve takes nothing after it"},
      {"back twice", "line 1: back takes nothing after it"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseGameScript(c.text, steps, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace content

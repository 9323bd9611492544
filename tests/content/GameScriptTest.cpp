/*
 * Feeds script texts to the parser alone, with no scene or game running, and checks the steps or
 * the error that come back. Two tests read scripts in which each line is valid and compare the
 * steps field by field, since each kind of step fills different fields. The last one runs a table
 * of faulty scripts and compares the start of each message.
 */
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
  // Twelve lines give ten steps, because the comment and the blank line make none.
  ASSERT_EQ(steps.size(), 10u);
  using Kind = ScriptStep::Kind;
  EXPECT_EQ(steps[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
  EXPECT_EQ(steps[0].line, 3);
  // The quotes hold a name with a space together and are not part of it.
  EXPECT_EQ(steps[1].name, "Button Play");
  EXPECT_EQ(steps[2].name, "Settings");
  EXPECT_EQ(steps[3].kind, Kind::TapWorld);
  EXPECT_FLOAT_EQ(steps[3].world.x, -1.6f);
  EXPECT_FLOAT_EQ(steps[3].world.y, 3.1f);
  EXPECT_EQ(steps[4].kind, Kind::ExpectVisible);
  EXPECT_EQ(steps[5].kind, Kind::ExpectHidden);
  EXPECT_EQ(steps[5].name, "Popup Settings");
  EXPECT_EQ(steps[6].kind, Kind::ExpectText);
  // The text runs to the end of the line, spaces included, and needs no quotes.
  EXPECT_EQ(steps[6].text, "Level 2 of 40");
  EXPECT_EQ(steps[7].kind, Kind::Solve);
  EXPECT_EQ(steps[8].kind, Kind::Back);
  EXPECT_EQ(steps[9].kind, Kind::Quit);
}

TEST(GameScriptTest, ReadsTheChecksOnTheGame) {
  const std::string text =
      "expect WoodCurrencyBar/Value shows saved WOOD\n"
      "expect saved wood=7\n"
      "expect saved gem >= 0\n"
      "expect sound COLLECT_WOOD_1|COLLECT_WOOD_2 | COLLECT_WOOD_3\n"
      "expect scenes covered\n"
      "expect wood flies to \"Wood Icon\"\n"
      "expect hole at 0 4.65\n"
      "expect no hole at -3.2 1\n"
      "expect nail at 1.6 -4.65\n"
      "expect level Level 1-2\n"
      "expect level \"Level 3-1\"\n"
      "expect sound visible\n"
      "wait config\n"
      "expect config levelShowRating = 7\n"
      "expect config gameVersionToCheckForUpdate=\n";
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseGameScript(text, steps, &error)) << error;
  ASSERT_EQ(steps.size(), 15u);
  using Kind = ScriptStep::Kind;
  EXPECT_EQ(steps[0].kind, Kind::ExpectShowsSaved);
  EXPECT_EQ(steps[0].name, "WoodCurrencyBar/Value");
  // Item names are matched without regard to case: WOOD here and wood in the next step both come
  // back as Wood.
  EXPECT_EQ(steps[0].text, "Wood") << "the item's declared name";
  EXPECT_EQ(steps[1].kind, Kind::ExpectSaved);
  EXPECT_EQ(steps[1].name, "Wood");
  EXPECT_EQ(steps[1].amount, 7);
  // The flag tells the two comparisons apart. It is false for wood=7, which asks for exactly 7,
  // and true for gem >= 0.
  EXPECT_FALSE(steps[1].atLeast);
  EXPECT_EQ(steps[2].name, "Gem");
  EXPECT_EQ(steps[2].amount, 0);
  EXPECT_TRUE(steps[2].atLeast);
  EXPECT_EQ(steps[3].kind, Kind::ExpectSound);
  // Spaces around a bar do not matter, so the mixed spacing above still gives three clean names.
  EXPECT_EQ(steps[3].sounds, (std::vector<std::string>{"COLLECT_WOOD_1", "COLLECT_WOOD_2", "COLLECT_WOOD_3"}));
  EXPECT_EQ(steps[4].kind, Kind::ExpectScenesCovered);
  EXPECT_EQ(steps[5].kind, Kind::ExpectWoodFlight);
  EXPECT_EQ(steps[5].name, "Wood Icon");
  EXPECT_EQ(steps[6].kind, Kind::ExpectHole);
  EXPECT_FLOAT_EQ(steps[6].world.y, 4.65f);
  EXPECT_EQ(steps[7].kind, Kind::ExpectNoHole);
  EXPECT_FLOAT_EQ(steps[7].world.x, -3.2f);
  EXPECT_EQ(steps[8].kind, Kind::ExpectNail);
  EXPECT_FLOAT_EQ(steps[8].world.x, 1.6f);
  EXPECT_EQ(steps[9].kind, Kind::ExpectLevel);
  // A level's name may hold a space without quotes. The quoted form in the next step is read the
  // same way.
  EXPECT_EQ(steps[9].name, "Level 1-2");
  EXPECT_EQ(steps[10].name, "Level 3-1");
  EXPECT_EQ(steps[11].kind, Kind::ExpectVisible) << "an object may be named like a check";
  // The word after it decides: sound followed by visible is an object's name, while sound followed
  // by sound names is a check on what was played.
  EXPECT_EQ(steps[11].name, "sound");
  EXPECT_EQ(steps[12].kind, Kind::WaitConfig);
  EXPECT_EQ(steps[13].kind, Kind::ExpectConfig);
  EXPECT_EQ(steps[13].name, "levelShowRating");
  // The value is kept as text even when it is a number, and the spaces around the equals sign are
  // dropped.
  EXPECT_EQ(steps[13].text, "7");
  EXPECT_EQ(steps[14].name, "gameVersionToCheckForUpdate");
  EXPECT_EQ(steps[14].text, "") << "an empty value is a value";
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
      {"expect Menu shown", "line 1: expect takes visible, hidden, text=... or shows saved ITEM, not 'shown'"},
      {"expect Value shows saved love", "line 1: 'love' is no item"},
      {"expect saved wood", "line 1: expect saved takes ITEM=N or ITEM>=N"},
      {"expect saved wood=1.5", "line 1: expect saved takes ITEM=N or ITEM>=N"},
      {"expect saved wood>=-1", "line 1: expect saved takes ITEM=N or ITEM>=N"},
      {"expect saved none=1", "line 1: 'none' is no item"},
      {"expect sound", "line 1: expect sound takes sound names"},
      {"expect sound WIN|", "line 1: expect sound takes sound names"},
      {"expect sound WIN|BANG", "line 1: 'BANG' is no sound name"},
      {"expect scenes uncovered", "line 1: expect scenes takes covered"},
      {"expect wood flies", "line 1: expect wood takes flies to NAME"},
      {"expect hole at 1", "line 1: expect hole takes at X Y"},
      {"expect no hole 1 2", "line 1: expect no hole takes at X Y"},
      {"expect nail at 1 2 3", "line 1: expect nail takes at X Y"},
      {"expect level", "line 1: expect level takes the level's name"},
      {"expect config levelShowRating", "line 1: expect config takes KEY=VALUE"},
      {"expect config =3", "line 1: expect config takes KEY=VALUE"},
      {"expect level \"Level 1", "line 1: expect level takes the level's name"},
      {"expect opened", "line 1: expect opened takes an address's beginning, or none"},
      {"expect opened https://a b", "line 1: expect opened takes an address's beginning, or none"},
      {"solve now", "line 1: solve takes nothing after it"},
      {"back twice", "line 1: back takes nothing after it"},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so a message left by one script cannot pass for the error of the
    // next.
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseGameScript(c.text, steps, &error)) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The table may give just the beginning of a long message, and a failure prints the
    // whole of it.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace content

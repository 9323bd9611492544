/*
 * Replays recorded taps against a level file and checks the resulting report, both as a struct and
 * as JSON. The fixture reads the tap file into a list, StartFile starts the level with it, and the
 * test runs until the replay says it has finished before asking for the report. A separate test
 * covers the tap text format itself, without a scene.
 */
#include "content/LevelReplay.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/TapScript.h"
#include "game/board/PlateGameController.h"
#include "game/levels/LevelDescriptionIO.h"
#include "support/LevelSceneTest.h"
#include "support/TempFolder.h"

namespace content {
namespace {

class LevelReplayTest : public testing_support::LevelSceneTest {
 protected:
  // Failures are recorded with EXPECT because ASSERT cannot be used in a function that returns a
  // value; the caller still gets a list, whatever it holds.
  std::vector<Tap> TapsOf(const std::string& name) {
    std::string text, error;
    EXPECT_TRUE(game::LevelDescriptionIO::ReadBytes(DataFile(name), text, &error)) << error;
    std::vector<Tap> taps;
    EXPECT_TRUE(ParseTaps(text, taps, &error)) << error;
    return taps;
  }
};

TEST_F(LevelReplayTest, TheHandMadeLevelIsWonByItsTaps) {
  StartFile("levels/ThreePlates.json", TapsOf("levels/ThreePlates.taps"));
  ASSERT_TRUE(RunUntil([this] { return replay->Finished(); }, 40));
  const LevelReport report = replay->Report();
  EXPECT_TRUE(report.won);
  ASSERT_TRUE(report.winTime);
  EXPECT_GT(*report.winTime, 8.5) << "not before the last move";
  EXPECT_EQ(report.moves, 4);
  EXPECT_EQ(report.platesRemaining, 0);
  EXPECT_EQ(report.platesCompleted, 3);
  EXPECT_GE(report.collectedWood, 3);
  EXPECT_LE(report.collectedWood, 15);
  // Compared index by index, so the order of the nails in the report matters as well as their
  // final places.
  const std::vector<engine::Vec2> nails{{-3, 4.5f}, {3, 4.5f}, {0, -4.75f}, {1.75f, 2}};
  ASSERT_EQ(report.nails.size(), nails.size());
  for (size_t i = 0; i < nails.size(); ++i) EXPECT_LT(engine::Vec2::Distance(report.nails[i], nails[i]), 1e-4f) << "nail " << i;

  const nlohmann::json json = nlohmann::json::parse(report.ToJson());
  EXPECT_EQ(json["won"], true);
  EXPECT_EQ(json["moves"], 4);
  EXPECT_EQ(json["nails"][3][1], 2.0);
}

TEST_F(LevelReplayTest, WithoutTheLastMoveTheLevelRunsOutOfTime) {
  std::vector<Tap> taps = TapsOf("levels/ThreePlates.taps");
  // Dropping one tap leaves the last move unfinished, so the report counts 3 moves instead of 4
  // and one plate stays.
  taps.pop_back();
  StartFile("levels/ThreePlates.json", taps);
  // Kept below the 40 given to RunUntil, so the replay ends by its own limit and not by the
  // test's.
  replay->timeLimit = 15;
  ASSERT_TRUE(RunUntil([this] { return replay->Finished(); }, 40));
  const LevelReport report = replay->Report();
  EXPECT_FALSE(report.won);
  EXPECT_FALSE(report.winTime);
  EXPECT_EQ(report.moves, 3);
  EXPECT_EQ(report.platesRemaining, 1);
  EXPECT_TRUE(nlohmann::json::parse(report.ToJson())["winTime"].is_null());
}

TEST(TapScriptTest, ReadsTimedTapsAndNamesTheBadLine) {
  std::vector<Tap> taps;
  std::string error;
  // The comment and the blank line are skipped, and the carriage return before the last newline is
  // tolerated. The later tap comes first in the text to show the sorting.
  ASSERT_TRUE(ParseTaps("# a comment\n\n2.5 1 -2\n0.5 -3 4.25\r\n", taps, &error)) << error;
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[0].seconds, 0.5) << "sorted by time";
  EXPECT_EQ(taps[0].world.y, 4.25f);
  std::vector<Tap> again;
  ASSERT_TRUE(ParseTaps(FormatTaps(taps), again, &error));
  EXPECT_EQ(again[1].world.x, 1);

  for (const char* bad : {"1 2\n", "1 2 3 4\n", "x 1 2\n", "-1 0 0\n", "1 nan 0\n"}) {
    taps = {{9, {9, 9}}};
    EXPECT_FALSE(ParseTaps(std::string("0 0 0\n") + bad, taps, &error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(taps.size(), 1u) << "the taps are left as they were";
  }
}

}  // namespace
}  // namespace content

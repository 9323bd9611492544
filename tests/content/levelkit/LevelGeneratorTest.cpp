/*
 * Checks the level generator from its difficulty targets up to a finished level won in the game.
 * The first two tests call plain functions and need no scene; the last one uses the scene fixture
 * because it plays what was made. There one result passes through every step: its description goes
 * to the validator, its plates are held against the targets and each other, and its taps are
 * replayed.
 */
#include "content/levelkit/LevelGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/levelkit/LevelValidator.h"
#include "game/levels/LevelDescriptionIO.h"
#include "support/LevelSceneTest.h"

namespace content {
namespace {

TEST(LevelGeneratorTargets, ClimbFromTwoPlatesOnOneLayerToTwentyOneOnTen) {
  DifficultyTargets previous = TargetsFor(1);
  EXPECT_EQ(previous.plates, 2);
  EXPECT_EQ(previous.layers, 1);
  // Each step is compared with the one before, so a dip anywhere in the range fails even if the
  // ends are right. After the loop `previous` holds difficulty 80, which the last two checks read.
  for (int d = 2; d <= 80; ++d) {
    const DifficultyTargets t = TargetsFor(d);
    EXPECT_GE(t.plates, previous.plates) << d;
    EXPECT_GE(t.layers, previous.layers) << d;
    EXPECT_GE(t.freeHoles, 2) << "a plank needs two free holes to come off";
    previous = t;
  }
  EXPECT_EQ(previous.plates, 21);
  EXPECT_EQ(previous.layers, 10);
}

TEST(LevelGeneratorObstacles, KindsAreReadFromACommaList) {
  struct Case {
    const char* text;
    std::vector<ObstacleKind> kinds;
    const char* error;
  };
  // Kinds come back in the order they were named. A trailing comma leaves an empty name, which is
  // refused like an unknown one, and capitals matter.
  const Case cases[] = {
      {"saw", {ObstacleKind::Saw}, ""},
      {"ice,bomb,key", {ObstacleKind::Ice, ObstacleKind::Bomb, ObstacleKind::Key}, ""},
      {"saw,key,ice,bomb,fan", {ObstacleKind::Saw, ObstacleKind::Key, ObstacleKind::Ice, ObstacleKind::Bomb, ObstacleKind::Fan}, ""},
      {"fan,fan", {}, "'fan' is named twice"},
      {"saw,", {}, "'' is no obstacle; the obstacles are saw, key, ice, bomb and fan"},
      {"Saw", {}, "'Saw' is no obstacle; the obstacles are saw, key, ice, bomb and fan"},
  };
  for (const Case& c : cases) {
    std::vector<ObstacleKind> kinds;
    std::string error;
    EXPECT_EQ(ParseObstacleKinds(c.text, kinds, &error), std::string(c.error).empty()) << c.text;
    if (std::string(c.error).empty()) {
      EXPECT_EQ(kinds, c.kinds) << c.text;
    } else {
      EXPECT_EQ(error, c.error) << c.text;
    }
  }
}

class LevelGeneratorTest : public testing_support::LevelSceneTest {};

// A generated level keeps the rules, is a mirror picture (a plate and its mirror share a colour), and
// its proven taps win it in the game.
TEST_F(LevelGeneratorTest, AGeneratedLevelIsSoundSymmetricAndWonByItsTaps) {
  GeneratorOptions options;
  options.seed = 1;
  options.difficulty = 7;
  std::string report;
  const std::optional<GeneratedLevel> level = GenerateLevel(options, &report);
  ASSERT_TRUE(level) << report;
  EXPECT_TRUE(ValidateLevel(level->level).empty());
  // The validator also accepts a level with no extra hole, so its place needs a check of its own.
  const auto& extra = level->level.lockedHoleToolData;
  EXPECT_TRUE(extra && extra->transformToolData && extra->transformToolData->IsAvailable()) << "the extra hole has its place";
  const auto& plates = *level->level.plateToolDatas;
  EXPECT_GE(static_cast<int>(plates.size()), TargetsFor(7).plates);
  for (const game::PlateToolData& plate : plates) {
    const auto& at = *plate.transformToolData->position;
    // The mirror axis is x = 0: a plate at (1.5, 2) needs one of its colour at (-1.5, 2). A plate
    // centred on the axis matches itself. Size and angle are not compared.
    const bool mirrored = std::any_of(plates.begin(), plates.end(), [&](const game::PlateToolData& other) {
      const auto& o = *other.transformToolData->position;
      const auto &c = plate.shapeToolData->color, &oc = other.shapeToolData->color;
      return c.r == oc.r && c.g == oc.g && c.b == oc.b && std::abs(o[0] + at[0]) < 1e-3f && std::abs(o[1] - at[1]) < 1e-3f;
    });
    EXPECT_TRUE(mirrored) << "no mirror for the plate at (" << at[0] << ", " << at[1] << ")";
  }
  ASSERT_FALSE(level->taps.empty());
  // A move takes a tap on the nail and one on the hole, so 5 moves need at least 10 taps.
  EXPECT_GE(level->taps.size(), 2u * static_cast<size_t>(level->metrics.solutionLength));

  Restart();
  Start(level->level, level->taps);
  ASSERT_TRUE(RunUntil([this] { return replay->Finished(); }, 120));
  EXPECT_TRUE(replay->Report().won);
}

}  // namespace
}  // namespace content

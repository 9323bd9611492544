#include "content/levelkit/ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "content/levelkit/LevelSolver.h"
#include "content/levelkit/LevelValidator.h"
#include "game/levels/LevelDescriptionIO.h"
#include "support/LevelSceneTest.h"

namespace content {
namespace {

const std::vector<ShippedLevel>& Shipped() {
  static const std::vector<ShippedLevel> levels = LoadShippedLevels();
  return levels;
}

std::vector<std::string> Names(int fromMap = 1) {
  std::vector<std::string> names;
  for (const ShippedLevel& level : Shipped()) {
    if (level.map >= fromMap) names.push_back(level.name);
  }
  return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& testInfo) {
  std::string name;
  for (char c : testInfo.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Every shipped level is won by the solution shipped beside it, played through the real touch path.
class ShippedLevelTest : public testing_support::LevelSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedLevelTest, IsWonByItsSolution) {
  const ShippedLevel* level = nullptr;
  for (const ShippedLevel& l : Shipped()) {
    if (l.name == GetParam()) level = &l;
  }
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->error, "");
  Start(level->bytes, level->taps);
  replay->timeLimit = 240;
  ASSERT_TRUE(RunUntil([this] { return replay->Finished(); }, 300));
  const LevelReport report = replay->Report();
  EXPECT_TRUE(report.won) << report.platesRemaining << " plates left after " << report.moves << " moves";
}

// A player does not tap at the pace of the recorded win: quick or slow, a little off the centre of
// each nail and hole, waiting for a hole to open and for plates falling across it to pass before
// screwing a nail in. The maps from 41 on, made with that check, keep it.
class HumanPaceTest : public ShippedLevelTest {};

TEST_P(HumanPaceTest, IsWonAtEveryHumanPace) {
  const ShippedLevel* level = nullptr;
  for (const ShippedLevel& l : Shipped()) {
    if (l.name == GetParam()) level = &l;
  }
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->error, "");
  std::string error;
  EXPECT_TRUE(LevelSolver{}.PlaysAtHumanPace(level->bytes, level->taps, &error)) << error;
}

int TimeLimitOf(const ShippedLevel& level) {
  game::LevelToolData data;
  return game::LevelDescriptionIO::Decode(level.bytes, data, nullptr) ? data.timeLimit.value_or(0) : 0;
}

std::vector<std::string> TimedNames() {
  std::vector<std::string> names;
  for (const ShippedLevel& level : Shipped()) {
    if (TimeLimitOf(level) > 0) names.push_back(level.name);
  }
  return names;
}

// A timed level is won in time by a player tapping at the slowest human pace, with a quarter of its
// time or more to spare (the limits were set at half as long again as that play takes).
class TimedLevelTest : public ShippedLevelTest {};

TEST_P(TimedLevelTest, IsWonAtTheSlowPaceWithTimeToSpare) {
  const ShippedLevel* level = nullptr;
  for (const ShippedLevel& l : Shipped()) {
    if (l.name == GetParam()) level = &l;
  }
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->error, "");
  const int limit = TimeLimitOf(*level);
  const std::vector<LevelSolver::Pace> paces = LevelSolver::HumanPaces();
  const auto slow = std::max_element(paces.begin(), paces.end(), [](const auto& a, const auto& b) { return a.gap < b.gap; });
  ASSERT_EQ(slow->gap, 3.0);
  std::string error;
  float left = -1;
  EXPECT_TRUE(LevelSolver{}.PlaysAtPace(level->bytes, level->taps, *slow, &error, &left)) << error;
  EXPECT_GE(left, limit / 4.0f) << "won with " << left << " s of " << limit << " s left";
}

// Timed levels are hard levels, the last sub-level of a map; a new player meets the first within
// the first ten levels, and then one comes every few maps.
TEST(ShippedLevelsTest, TimedLevelsAreHardLevelsFromTheThirdMapOn) {
  std::vector<int> maps;
  for (const ShippedLevel& level : Shipped()) {
    if (TimeLimitOf(level) <= 0) continue;
    EXPECT_EQ(level.name.substr(level.name.size() - 2), "-2") << level.name;
    maps.push_back(level.map);
  }
  ASSERT_FALSE(maps.empty());
  EXPECT_LE(maps.front(), 5);
  for (size_t i = 1; i < maps.size(); ++i) EXPECT_LE(maps[i] - maps[i - 1], 6) << "after map " << maps[i - 1];
  EXPECT_GE(maps.back(), 45);
}

// Fifty maps of two sub-levels; the first forty climb from two plates on one layer to twenty and
// more on many.
TEST(ShippedLevelsTest, FiftyMapsOfTwoSubLevelsTheFirstFortyClimbing) {
  std::set<std::string> names;
  for (const ShippedLevel& level : Shipped()) names.insert(level.name);
  EXPECT_EQ(names.size(), 100u);
  for (int map = 1; map <= 50; ++map) {
    for (int sub = 1; sub <= 2; ++sub) {
      EXPECT_TRUE(names.count("Level " + std::to_string(map) + "-" + std::to_string(sub))) << map << "-" << sub;
    }
  }
  auto platesAndLayers = [](const ShippedLevel& level) {
    game::LevelToolData data;
    std::string error;
    EXPECT_TRUE(game::LevelDescriptionIO::Decode(level.bytes, data, &error)) << level.name << ": " << error;
    std::set<int> layers;
    for (const auto& plate : *data.plateToolDatas) layers.insert(plate.layerIndex);
    return std::pair<size_t, size_t>{data.plateToolDatas->size(), layers.size()};
  };
  ASSERT_FALSE(Shipped().empty());
  EXPECT_EQ(platesAndLayers(Shipped().front()), (std::pair<size_t, size_t>{2, 1}));
  size_t early = 0, late = 0, lateLayers = 0;
  for (const ShippedLevel& level : Shipped()) {
    const auto [plates, layers] = platesAndLayers(level);
    if (level.map <= 10) early = std::max(early, plates);
    if (level.map > 30 && level.map <= 40) late = std::max(late, plates);
    if (level.map > 30 && level.map <= 40) lateLayers = std::max(lateLayers, layers);
  }
  EXPECT_GE(late, 20u);
  EXPECT_GE(lateLayers, 8u);
  EXPECT_LT(early, late);
}

// Maps 41 to 50 bring the obstacles one at a time, each alone on both sub-levels of its map, then
// two and three together on boards that grow again; map 47's hard level drops a bomb where a key
// waits instead.
TEST(ShippedLevelsTest, TheObstacleMapsBringOneObstacleAtATimeThenMix) {
  const std::map<int, std::set<std::string>> planned{
      {41, {"saw"}},        {42, {"key"}},        {43, {"ice"}},       {44, {"bomb"}},
      {45, {"fan"}},        {46, {"saw", "key"}}, {47, {"ice", "fan"}}, {48, {"key", "fan"}},
      {49, {"saw", "ice", "key"}}, {50, {"saw", "key", "fan"}}};
  const std::map<std::string, std::set<std::string>> byLevel{{"Level 47-2", {"key", "bomb"}}};
  std::map<int, size_t> plates;
  for (const auto& [map, kinds] : planned) {
    for (int sub = 1; sub <= 2; ++sub) {
      const std::string name = "Level " + std::to_string(map) + "-" + std::to_string(sub);
      const auto level = std::find_if(Shipped().begin(), Shipped().end(), [&](const ShippedLevel& l) { return l.name == name; });
      ASSERT_NE(level, Shipped().end()) << name;
      game::LevelToolData data;
      std::string error;
      ASSERT_TRUE(game::LevelDescriptionIO::Decode(level->bytes, data, &error)) << name << ": " << error;
      std::set<std::string> found;
      for (const auto& plate : *data.plateToolDatas) {
        for (const auto& addOn : plate.addOn ? *plate.addOn : std::vector<game::AddOnPlateData>{}) {
          if (addOn.type == game::AddOnPlateType::Saw) found.insert("saw");
          if (addOn.type == game::AddOnPlateType::Bomb) found.insert("bomb");
          if (addOn.type == game::AddOnPlateType::Fan) found.insert("fan");
        }
      }
      for (const auto& hole : *data.holeToolDatas) {
        if (hole.isLocked) found.insert("key");
      }
      if (data.frozenIceToolDatas && !data.frozenIceToolDatas->empty()) found.insert("ice");
      EXPECT_EQ(found, byLevel.count(name) ? byLevel.at(name) : kinds) << name;
      plates[map] = std::max(plates[map], data.plateToolDatas->size());
    }
  }
  EXPECT_LT(plates[41], plates[49]);
  EXPECT_LT(plates[42], plates[50]);
}

// Every shipped level places the add-hole booster's extra hole itself, where the level tool finds no
// fault with it (nor with anything else): on the table, in the open, on no hole.
class ShippedExtraHoleTest : public testing_support::LevelSceneTest {};

TEST_F(ShippedExtraHoleTest, EveryLevelPlacesItsExtraHoleInTheOpen) {
  ASSERT_FALSE(Shipped().empty());
  for (const ShippedLevel& level : Shipped()) {
    game::LevelToolData data;
    std::string error;
    ASSERT_TRUE(game::LevelDescriptionIO::Decode(level.bytes, data, &error)) << level.name << ": " << error;
    const auto& extra = data.lockedHoleToolData;
    EXPECT_TRUE(extra && extra->transformToolData && extra->transformToolData->IsAvailable()) << level.name;
    const std::vector<std::string> problems = ValidateLevel(data);
    EXPECT_TRUE(problems.empty()) << level.name << ": " << problems.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(Names()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedLevelTest);
INSTANTIATE_TEST_SUITE_P(Timed, TimedLevelTest, ::testing::ValuesIn(TimedNames()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TimedLevelTest);
INSTANTIATE_TEST_SUITE_P(ObstacleMaps, HumanPaceTest, ::testing::ValuesIn(Names(41)), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HumanPaceTest);

}  // namespace
}  // namespace content

#include "content/levelkit/ShippedLevels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/LevelSceneTest.h"

namespace content {
namespace {

const std::vector<ShippedLevel>& Shipped() {
  static const std::vector<ShippedLevel> levels = LoadShippedLevels();
  return levels;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const ShippedLevel& level : Shipped()) names.push_back(level.name);
  return names;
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
  replay->timeLimit = 90;
  ASSERT_TRUE(RunUntil([this] { return replay->Finished(); }, 120));
  const LevelReport report = replay->Report();
  EXPECT_TRUE(report.won) << report.platesRemaining << " plates left after " << report.moves << " moves";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(Names()), [](const auto& info) {
  std::string name;
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedLevelTest);

}  // namespace
}  // namespace content

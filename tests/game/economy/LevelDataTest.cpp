/*
 * Applies JSON adjustments to the list 1 to 10 and checks the resulting list, the success flag and
 * whether an error text was set.
 */
#include "game/economy/LevelData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

TEST(LevelDataTest, TheAdjustmentSwapsAndRemovesByPositionAndStopsAtAFault) {
  struct Case {
    const char* adjustment;
    std::vector<int> expected;
    bool ok;
  };
  // Positions count from 1, and an entry's swaps run before its removals: "2-9" gives
  // 1,9,3,4,5,6,7,8,2,10, then removing 1 and 2 leaves 3,4,5,6,7,8,2,10. A bad removal list
  // removes nothing, while a fault in a later entry keeps the swap already made.
  const Case cases[] = {
      {"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
      {" [] ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
      {"{}", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
      {R"([{"remove":"3,5"}])", {1, 2, 4, 6, 7, 8, 9, 10}, true},
      {R"([{"swap":"1-2"}])", {2, 1, 3, 4, 5, 6, 7, 8, 9, 10}, true},
      {R"([{"swap":"1-2, 3-4-5"}])", {2, 1, 3, 4, 5, 6, 7, 8, 9, 10}, true},
      {R"([{"swap":"2-9","remove":"1,2"}])", {3, 4, 5, 6, 7, 8, 2, 10}, true},
      {R"([{"remove":"1"},{"remove":"1"}])", {3, 4, 5, 6, 7, 8, 9, 10}, true},
      {R"([{"remove":"3,x"}])", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
      {R"([{"swap":"1-2"},{"swap":"1-11"}])", {2, 1, 3, 4, 5, 6, 7, 8, 9, 10}, false},
      {"levels", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
  };
  for (const Case& c : cases) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::string error;
    EXPECT_EQ(LevelData::ApplyAdjustment(c.adjustment, list, &error), c.ok) << c.adjustment;
    EXPECT_EQ(list, c.expected) << c.adjustment;
    EXPECT_EQ(error.empty(), c.ok) << c.adjustment;
  }
}

}  // namespace
}  // namespace game

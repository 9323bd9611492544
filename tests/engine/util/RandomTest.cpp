/*
 * Checks that seeding makes the shared generator repeatable and that ranges keep their bounds.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Random, SameSeedGivesSameSequence) {
  Random::SetSeed(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::SetSeed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first[i], Random::Range(0, 1000));
}

TEST(Random, RangesStayInBounds) {
  Random::SetSeed(7);
  bool sawMin = false, sawMaxMinusOne = false;
  // Integer ranges exclude the upper bound, so 3 to 6 can occur; the float check admits its
  // maximum. With four values, 2000 draws are ample to meet both ends.
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 6;
    const float f = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMaxMinusOne);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

}  // namespace
}  // namespace engine

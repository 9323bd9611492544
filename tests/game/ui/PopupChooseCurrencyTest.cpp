/*
 * Checks the gem price of a booster through one table of cases. The price per item comes from the
 * tab's first row, is multiplied by the pack size for Undo, and then by a multiplier that depends
 * on how many were bought before.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/ui/PopupChooseCurrency.h"

namespace game {
namespace {

struct PriceCase {
  std::string what;
  std::vector<ShopItemData> rows;
  BoosterType type;
  // Counts only for Undo, where one purchase is a pack of this many.
  int numUndoRvAdd;
  std::vector<int> multipliers;
  // Purchases already made. 0 applies no multiplier, 1 takes the first, and counts past the end of
  // the list keep the last.
  int bought;
  int expected;
};

ShopItemData Row(int price, std::vector<int> rewardValues) {
  ShopItemData row;
  row.priceInfo = PriceInfo(PriceInfo::Currency::gem, price);
  // The item type is the same throughout, because the cases vary only the counts.
  for (int value : rewardValues) row.rewards.push_back({ItemType::AddHole_Bosster, value, std::nullopt});
  return row;
}

TEST(PopupChooseCurrencyPrice, FollowsTheFirstRowTheUndoPackAndTheRepeatMultipliers) {
  const std::vector<int> m123{1, 2, 3};
  // Division drops the fraction: 25 gems for 2 is 12 each. For Undo, 30 for 3 is 10 each, a pack
  // of 3 costs 30, and after three purchases the multiplier 3 makes it 90. A missing row, or a
  // first reward that is absent, 0 or negative, falls back to 10 each.
  const std::vector<PriceCase> cases = {
      {"undo 30 for 3, pack 3", {Row(30, {3})}, BoosterType::Undo, 3, m123, 0, 30},
      {"the second undo pack takes the first multiplier", {Row(30, {3})}, BoosterType::Undo, 3, m123, 1, 30},
      {"the third the second", {Row(30, {3})}, BoosterType::Undo, 3, m123, 2, 60},
      {"the fourth the third", {Row(30, {3})}, BoosterType::Undo, 3, m123, 3, 90},
      {"later ones the last", {Row(30, {3})}, BoosterType::Undo, 3, m123, 7, 90},
      {"no multipliers", {Row(30, {3})}, BoosterType::Undo, 5, {}, 4, 50},
      {"only the first reward and row count", {Row(25, {2, 9}), Row(1, {1})}, BoosterType::AddHole, 3, m123, 0, 12},
      {"the undo pack is for undo only", {Row(40, {1})}, BoosterType::SkipLevel, 3, {2, 5}, 1, 80},
      {"an empty tab: 10 each", {}, BoosterType::RemoveNail, 3, m123, 0, 10},
      {"an empty undo tab: 10 a pack item", {}, BoosterType::Undo, 3, m123, 2, 60},
      {"a first row granting nothing", {Row(30, {})}, BoosterType::SkipLevel, 3, m123, 0, 10},
      {"a first reward of 0", {Row(30, {0})}, BoosterType::AddHole, 3, {2, 5}, 1, 20},
      {"a first reward below 0", {Row(30, {-2})}, BoosterType::AddHole, 3, m123, 0, 10},
      {"a unit under one gem truncates to 0", {Row(2, {3})}, BoosterType::RemoveNail, 3, m123, 0, 0},
      {"a free first row", {Row(0, {1})}, BoosterType::RemoveNail, 3, m123, 0, 0},
      {"a price past the largest int stops there", {Row(INT_MAX, {1})}, BoosterType::Undo, 100, {1000}, 1, INT_MAX},
  };
  for (const PriceCase& c : cases) {
    ShopTabItemData tab;
    tab.items = c.rows;
    EXPECT_EQ(PopupChooseCurrency::BoosterGemPrice(tab, c.type, c.numUndoRvAdd, c.multipliers, c.bought), c.expected)
        << c.what;
  }
}

}  // namespace
}  // namespace game

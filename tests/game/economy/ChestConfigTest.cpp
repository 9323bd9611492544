/*
 * Pins which tier a chest opens at for a given number of openings, and how its counters change
 * when the reward is received. The fixture puts a ResourceController on a new object; the tests
 * hand it chest records and compare the need and reward that GetChestConfig returns, also for a
 * negative count and an emptied list.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "game/economy/ChestData.h"
#include "game/economy/ResourceController.h"
#include "support/EngineTest.h"
#include "support/Made.h"

namespace game {
namespace {

class ChestConfig : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resources = testing_support::Made(engine::GameObject::Create("Resources")->AddComponent<ResourceController>());
  }
  ResourceController* resources = nullptr;
};

// The tier a chest opens at after `opened` openings, as the built-in tiers give it.
struct TierCase {
  ChestType chest;
  int opened;
  int need;
  ItemType item;
  int value;
};

TEST_F(ChestConfig, BuiltInTiersRepeatTheLastOnceUsedUp) {
  // The booster chest needs 10 levels at first and 5 more per opening, so 10 + 5 * 9 = 55 after
  // nine; counts 10 and 25 stay at 55. The gem chest gives 5 gems for 1 level at each count tried.
  const TierCase cases[] = {
      {ChestType::GemChest, 0, 1, ItemType::Gem, 5},          {ChestType::GemChest, 9, 1, ItemType::Gem, 5},
      {ChestType::GemChest, 40, 1, ItemType::Gem, 5},         {ChestType::BoosterChest, 0, 10, ItemType::Undo_Booster, 1},
      {ChestType::BoosterChest, 1, 15, ItemType::Undo_Booster, 1}, {ChestType::BoosterChest, 2, 20, ItemType::Undo_Booster, 1},
      {ChestType::BoosterChest, 5, 35, ItemType::Undo_Booster, 1}, {ChestType::BoosterChest, 9, 55, ItemType::Undo_Booster, 1},
      {ChestType::BoosterChest, 10, 55, ItemType::Undo_Booster, 1}, {ChestType::BoosterChest, 25, 55, ItemType::Undo_Booster, 1},
  };
  for (const TierCase& c : cases) {
    const std::optional<ChestConfigData> tier = resources->GetChestConfig({c.chest, 0, c.opened});
    // Fatal on purpose, because the lines below dereference the optional.
    ASSERT_TRUE(tier) << "opened " << c.opened;
    EXPECT_EQ(tier->levelNeedToPass, c.need) << "chest " << static_cast<int>(c.chest) << " opened " << c.opened;
    EXPECT_EQ(tier->reward.itemType, c.item);
    EXPECT_EQ(tier->reward.value, c.value);
  }
}

// A counter read from a damaged record never points before the first tier.
TEST_F(ChestConfig, ANegativeOpenedCountTakesTheFirstTier) {
  const std::optional<ChestConfigData> tier = resources->GetChestConfig({ChestType::BoosterChest, 0, -3});
  ASSERT_TRUE(tier);
  EXPECT_EQ(tier->levelNeedToPass, 10);
}

TEST_F(ChestConfig, AnEmptyTierListGivesNoTier) {
  resources->boosterChestConfigDatas.clear();
  EXPECT_FALSE(resources->GetChestConfig({ChestType::BoosterChest, 3, 0}));
  EXPECT_TRUE(resources->GetChestConfig({ChestType::GemChest, 3, 0})) << "the other chest keeps its tiers";
}

TEST(ChestDataTest, ReceivingStartsTheCountAgainOnTheNextTier) {
  ChestData chest{ChestType::GemChest, 7, 2};
  // The 7 levels counted so far drop to 0 with nothing carried over, and the openings go from 2 to
  // 3, which selects the next tier.
  chest.OnReceived();
  EXPECT_EQ(chest.currentCounter, 0);
  EXPECT_EQ(chest.openedCounter, 3);
}

}  // namespace
}  // namespace game

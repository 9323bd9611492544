#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/common/Singleton.h"
#include "game/economy/ChestConfigData.h"
#include "game/economy/ChestData.h"
#include "game/economy/RewardItemSpriteData.h"
#include "game/economy/ShopData.h"

namespace game {

// Holds the game's fixed content that the economy refers to: the icon and name of every item type and
// the shop catalogue, which the remote configuration can replace whole.
class ResourceController : public Singleton<ResourceController> {
 public:
  // One entry per item type but None; a later entry for a type replaces an earlier one.
  std::vector<RewardItemSpriteData> rewardItemSpriteDatas = BuiltInRewardItemSpriteDatas();
  ShopData shopData = BuiltInShopData();
  // The chests' tiers, one per opening; after the last tier the last one repeats.
  std::vector<ChestConfigData> gemChestConfigDatas = GenerateGemChestConfigs();
  std::vector<ChestConfigData> boosterChestConfigDatas = GenerateBoosterChestConfigs();

  // The icon and name of `type`. The lookup is built from rewardItemSpriteDatas on the first call; a
  // type without an entry gets a plain grey badge named after the type.
  const RewardItemSpriteData& GetRewardSpriteData(ItemType type);

  // Replaces the catalogue with the one in `json`. Blank text changes nothing; text that does not read
  // as a catalogue is logged as an error and the catalogue stays as it was. True when replaced.
  bool BindShopDataFromJson(const std::string& json);

  // The tier that `chest` opens at next: its opened count clamped into its list. None, with a warning,
  // when the list is empty: such a chest never fills.
  std::optional<ChestConfigData> GetChestConfig(const ChestData& chest) const;

  // Ten tiers each: the gem chest opens after every level for 5 gems; the booster chest after 10, 15,
  // ... 55 levels for one undo.
  static std::vector<ChestConfigData> GenerateGemChestConfigs();
  static std::vector<ChestConfigData> GenerateBoosterChestConfigs();
  static ShopData BuiltInShopData();
  static std::vector<RewardItemSpriteData> BuiltInRewardItemSpriteDatas();

 private:
  std::map<ItemType, RewardItemSpriteData> dictRewardSpriteData;
  bool rewardSpritesBuilt = false;
};

}  // namespace game

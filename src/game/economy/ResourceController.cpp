/*
 * Builds the built-in shop catalogue, chest tiers and item badges, and answers lookups on them.
 * The static builders give the controller's members their starting values. The catalogue can later
 * be swapped whole for one read from JSON, while badge lookups go through a map filled from the
 * badge list on first use. Missing content has a defined result: an unlisted item gets a grey
 * badge, an empty tier list gives no tier, and unreadable JSON leaves the catalogue in place.
 */
#include "game/economy/ResourceController.h"

#include <algorithm>
#include <string>

#include "engine/util/Log.h"
#include "game/common/JsonRead.h"
#include "game/economy/ShopDataJson.h"

namespace game {
namespace {

// Builds a pack with exactly one reward, which carries no extra text. `percent` is stored as given
// and changes neither price nor amount: undo_2 costs 80 gems for 10 undos with its 20 already
// decided.
ShopItemData Row(ShopPackId id, PriceInfo::Currency currency, int price, ItemType item, int amount, const char* name,
                 float percent = 0) {
  ShopItemData row;
  row.shopPackId = id;
  row.priceInfo = PriceInfo(currency, price);
  row.rewards.push_back({item, amount, std::nullopt});
  row.name = name;
  row.percentValue = percent;
  return row;
}

}  // namespace

const RewardItemSpriteData& ResourceController::GetRewardSpriteData(ItemType type) {
  // The list is copied once, so a change to rewardItemSpriteDatas after the first lookup does not
  // reach the map. Plain assignment lets a later entry for the same type win.
  if (!rewardSpritesBuilt) {
    rewardSpritesBuilt = true;
    for (const RewardItemSpriteData& entry : rewardItemSpriteDatas) dictRewardSpriteData[entry.itemType] = entry;
  }
  auto found = dictRewardSpriteData.find(type);
  if (found == dictRewardSpriteData.end()) {
    RewardItemSpriteData plain;
    plain.itemType = type;
    plain.icon.fill = {0.6f, 0.6f, 0.62f, 1};
    plain.name = std::string(ItemTypeName(type));
    // The grey badge is stored too, so the next lookup of this type finds it and the returned
    // reference points into the map, not at a local. Map insertions leave earlier references
    // valid.
    found = dictRewardSpriteData.emplace(type, std::move(plain)).first;
  }
  return found->second;
}

// Any chest type other than GemChest reads the booster tiers.
std::optional<ChestConfigData> ResourceController::GetChestConfig(const ChestData& chest) const {
  const std::vector<ChestConfigData>& tiers =
      chest.chestType == ChestType::GemChest ? gemChestConfigDatas : boosterChestConfigDatas;
  // This must come before the clamp: with an empty list `last` would be -1, and std::clamp needs
  // its upper bound not to lie below its lower one.
  if (tiers.empty()) {
    engine::Log::Warning("[ResourceController] no tiers for chest type " +
                         std::to_string(static_cast<int>(chest.chestType)) + "; it stays closed");
    return std::nullopt;
  }
  const int last = static_cast<int>(tiers.size()) - 1;
  // With ten tiers `last` is 9: a chest opened 3 times gets index 3, one opened 12 times stays at
  // index 9, and a negative count reads index 0.
  return tiers[static_cast<std::size_t>(std::clamp(chest.openedCounter, 0, last))];
}

std::vector<ChestConfigData> ResourceController::GenerateGemChestConfigs() {
  return std::vector<ChestConfigData>(10, ChestConfigData{1, {ItemType::Gem, 5, std::nullopt}});
}

std::vector<ChestConfigData> ResourceController::GenerateBoosterChestConfigs() {
  std::vector<ChestConfigData> tiers;
  // The needed count grows by 5 per tier: i = 0 gives 10 and i = 9 gives 55.
  for (int i = 0; i < 10; ++i) tiers.push_back({10 + 5 * i, {ItemType::Undo_Booster, 1, std::nullopt}});
  return tiers;
}

std::vector<RewardItemSpriteData> ResourceController::BuiltInRewardItemSpriteDatas() {
  using T = ItemType;
  // Nests the three badge values into the Icon, so each row below reads as type, colour,
  // roundness, mark and display name.
  const auto entry = [](T type, engine::Color fill, float roundness, const char* mark, const char* name) {
    return RewardItemSpriteData{type, {fill, roundness, mark}, name};
  };
  return {
      entry(T::Gold, {0.96f, 0.76f, 0.2f, 1}, 0.5f, "$", "Gold"),
      entry(T::Gem, {0.25f, 0.72f, 0.92f, 1}, 0.3f, "", "Gems"),
      entry(T::Undo_Booster, {0.13f, 0.42f, 0.72f, 1}, 0.25f, "<b>U</b>", "Undo"),
      entry(T::SkipLevel_Booster, {0.55f, 0.35f, 0.75f, 1}, 0.25f, "<b>S</b>", "Skip level"),
      entry(T::AddHole_Bosster, {0.18f, 0.52f, 0.22f, 1}, 0.25f, "<b>O</b>", "Extra hole"),
      entry(T::RemoveNail_Booster, {0.76f, 0.22f, 0.18f, 1}, 0.25f, "<b>X</b>", "Screw remover"),
      entry(T::Stamina_Art, {0.9f, 0.36f, 0.5f, 1}, 0.5f, "<b>A</b>", "Art lives"),
      entry(T::Stamina_Hard, {0.62f, 0.2f, 0.2f, 1}, 0.5f, "<b>H</b>", "Hard lives"),
      entry(T::Stamina_Classic, {0.9f, 0.3f, 0.36f, 1}, 0.5f, "<b>+</b>", "Lives"),
      entry(T::Wood, {0.78f, 0.52f, 0.28f, 1}, 0.22f, "", "Wood"),
      entry(T::PreBooster_Bomb, {0.25f, 0.25f, 0.28f, 1}, 0.5f, "<b>*</b>", "Bomb"),
      entry(T::PreBooster_Lightning_Strike, {0.98f, 0.85f, 0.3f, 1}, 0.25f, "<b>!</b>", "Lightning"),
  };
}

bool ResourceController::BindShopDataFromJson(const std::string& json) {
  // Empty text is caught here too, since it has no character outside the blank set. This case
  // returns without a log line, unlike text that fails to parse.
  if (json.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  jsonread::ParseLimits limits;
  // Caps the input at 262144 bytes and, below, 16 levels of nesting.
  limits.maxBytes = 256 * 1024;
  limits.maxDepth = 16;
  jsonread::Json parsed;
  std::string error;
  // The reading goes into a local catalogue, so a failure halfway cannot leave shopData half
  // replaced.
  ShopData data;
  // Read runs only when Parse succeeded, so `parsed` is filled by then, and `error` holds the
  // message of whichever step failed.
  if (!jsonread::Parse(json, "shopData", "shopData", limits, parsed, &error) ||
      !ShopDataJson::Read(parsed, data, &error)) {
    engine::Log::Error("Parse shop data from json failed, " + error);
    return false;
  }
  shopData = std::move(data);
  return true;
}

// Gives shopData its starting value. The smaller and larger packs of a kind are separate rows with
// their own ids; the special offer and the gem rows carry ShopPackId::None, so the id alone cannot
// tell those apart.
ShopData ResourceController::BuiltInShopData() {
  using C = PriceInfo::Currency;
  ShopData data;
  data.specialOfferShopDatas.items = {Row(ShopPackId::None, C::gem, 120, ItemType::Undo_Booster, 10, "Starter pack", 30)};
  data.undoBoosterShopDatas.items = {Row(ShopPackId::undo_1, C::gem, 30, ItemType::Undo_Booster, 3, "3 Undo"),
                                     Row(ShopPackId::undo_2, C::gem, 80, ItemType::Undo_Booster, 10, "10 Undo", 20)};
  data.holeBoosterShopDatas.items = {Row(ShopPackId::hole_1, C::gem, 25, ItemType::AddHole_Bosster, 2, "2 Holes"),
                                     Row(ShopPackId::hole_2, C::gem, 100, ItemType::AddHole_Bosster, 10, "10 Holes", 20)};
  data.skipBoosterShopDatas.items = {Row(ShopPackId::skip_1, C::gem, 40, ItemType::SkipLevel_Booster, 1, "1 Skip"),
                                     Row(ShopPackId::skip_2, C::gem, 150, ItemType::SkipLevel_Booster, 5, "5 Skips", 25)};
  data.removeScrewShopDatas.items = {
      Row(ShopPackId::remove_screw_1, C::gem, 30, ItemType::RemoveNail_Booster, 1, "1 Screw remover"),
      Row(ShopPackId::remove_screw_2, C::gem, 120, ItemType::RemoveNail_Booster, 5, "5 Screw removers", 20)};
  data.gemShopDatas.items = {Row(ShopPackId::None, C::ads, 1, ItemType::Gem, 10, "Free gems"),
                             Row(ShopPackId::None, C::none, 0, ItemType::Gem, 100, "Pouch of gems"),
                             Row(ShopPackId::None, C::none, 0, ItemType::Gem, 550, "Chest of gems", 10)};
  // Packs paid with money are shown but not sold: the game takes no payments.
  for (size_t i = 1; i < data.gemShopDatas.items.size(); ++i) {
    // The loop starts at 1 because row 0 is the gem pack paid with an advertisement. A new row
    // that is not paid with money has to go before it with the start moved, or it gets this text
    // as well.
    data.gemShopDatas.items[i].description = "Paid with money: not sold here";
  }
  return data;
}

}  // namespace game

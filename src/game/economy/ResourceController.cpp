#include "game/economy/ResourceController.h"

#include "engine/util/Log.h"
#include "game/common/JsonRead.h"
#include "game/economy/ShopDataJson.h"

namespace game {
namespace {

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

bool ResourceController::BindShopDataFromJson(const std::string& json) {
  if (json.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  jsonread::ParseLimits limits;
  limits.maxBytes = 256 * 1024;
  limits.maxDepth = 16;
  jsonread::Json parsed;
  std::string error;
  ShopData data;
  if (!jsonread::Parse(json, "shopData", "shopData", limits, parsed, &error) ||
      !ShopDataJson::Read(parsed, data, &error)) {
    engine::Log::Error("Parse shop data from json failed, " + error);
    return false;
  }
  shopData = std::move(data);
  return true;
}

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
  data.gemShopDatas.items = {Row(ShopPackId::None, C::ads, 1, ItemType::Gem, 10, "Free gems")};
  return data;
}

}  // namespace game

/*
 * Reads the shop catalogue from JSON and refuses it whole if one part is wrong. Control goes down
 * from Read to tabs, rows, prices and rewards, each level filling a local that is handed up only
 * on success, so the caller's catalogue is replaced completely or not at all. Beyond types, the
 * readers enforce ranges and declared ids, which the reward reader shared with the save record
 * does not.
 */
#include "game/economy/ShopDataJson.h"

#include <cmath>
#include <utility>

#include "game/common/JsonRead.h"
#include "game/economy/SaveDataJson.h"

namespace game {
namespace {

using Json = ShopDataJson::Json;
using jsonread::Child;
using jsonread::Element;
using jsonread::Fail;
using jsonread::Members;
using jsonread::ReadValue;
using jsonread::WrongType;

// The name must match exactly, letter case included, so "Gem" is refused. A value that is not text
// falls through to the same error.
bool ReadCurrency(const Json& json, const std::string& path, PriceInfo::Currency& out, std::string* error) {
  using Currency = PriceInfo::Currency;
  if (json.is_string()) {
    const std::string name = json.get<std::string>();
    for (const auto& [text, currency] : {std::pair{"gem", Currency::gem}, std::pair{"ads", Currency::ads},
                                         std::pair{"free", Currency::free}, std::pair{"wood", Currency::wood}}) {
      if (name == text) {
        out = currency;
        return true;
      }
    }
  }
  return Fail(error, path + " is " + json.dump() + "; one of \"gem\", \"ads\", \"free\", \"wood\" is expected");
}

bool ReadPrice(const Json& json, const std::string& path, PriceInfo& out, std::string* error) {
  if (!json.is_object()) return WrongType(json, path, "an object", error);
  const Members m(json, {"price", "currency"});
  const Json* price = m.Get("price");
  const Json* currency = m.Get("currency");
  // Unlike most parts of a row, neither key has a default: a price without its currency means
  // nothing.
  if (!price || !currency) return Fail(error, path + " needs both price and currency");
  PriceInfo info;
  if (!ReadValue(*price, Child(path, "price"), info.price, error)) return false;
  if (!ReadCurrency(*currency, Child(path, "currency"), info.currency, error)) return false;
  // Something paid for costs something; a free row is free.
  const bool paid = info.currency == PriceInfo::Currency::gem || info.currency == PriceInfo::Currency::wood ||
                    info.currency == PriceInfo::Currency::ads;
  // The lower bound depends on the currency: a price of 0 is refused for gem, wood and ads but
  // accepted for free. The upper bound is the same for all four, and both ends of the range are
  // allowed.
  if (info.price < (paid ? 1 : 0) || info.price > ShopDataJson::MaxPrice) {
    return Fail(error, Child(path, "price") + " is " + std::to_string(info.price) + "; " + (paid ? "1" : "0") +
                           " to " + std::to_string(ShopDataJson::MaxPrice) + " is expected");
  }
  out = info;
  return true;
}

bool ReadPackId(const Json& json, const std::string& path, ShopPackId& out, std::string* error) {
  int value = 0;
  if (!ReadValue(json, path, value, error)) return false;
  // Checked before the cast, so an undeclared number never becomes a ShopPackId. For example 0 and
  // 201 pass while 203 fails. A new pack id has to be added to this test, or rows that use it will
  // be refused.
  const bool declared = value == 0 || (value >= 100 && value <= 102) || (value >= 200 && value <= 202) ||
                        (value >= 300 && value <= 302) || (value >= 400 && value <= 402);
  if (!declared) return Fail(error, path + " is " + std::to_string(value) + ", not a shop pack id");
  out = static_cast<ShopPackId>(value);
  return true;
}

bool ReadRow(const Json& json, const std::string& path, ShopItemData& out, std::string* error) {
  if (!json.is_object()) return WrongType(json, path, "an object", error);
  const Members m(json, {"priceInfo", "rewards", "name", "description", "shopPackId", "percentValue", "extendData"});
  ShopItemData row;
  const Json* price = m.Get("priceInfo");
  // The price is the one part a row must have; the others keep their constructor values when
  // missing.
  if (!price) return Fail(error, path + " has no priceInfo");
  if (!ReadPrice(*price, Child(path, "priceInfo"), row.priceInfo, error)) return false;
  if (const Json* rewards = m.Get("rewards")) {
    const std::string at = Child(path, "rewards");
    if (!rewards->is_array()) return WrongType(*rewards, at, "an array", error);
    for (std::size_t i = 0; i < rewards->size(); ++i) {
      RewardItemData reward;
      std::string why;
      // The reward reader names paths from its own root, so its message is caught in why and put
      // behind the position of the reward within this catalogue.
      if (!SaveDataJson::Read((*rewards)[i], reward, &why)) return Fail(error, Element(at, i) + ": " + why);
      // Needed because the reward reader lets undeclared numbers through, and a reward without an
      // itemType keeps whatever the constructor set.
      if (ItemTypeName(reward.itemType).empty() || reward.itemType == ItemType::None) {
        return Fail(error, Element(at, i) + " grants no declared item");
      }
      if (reward.value < 1 || reward.value > ShopDataJson::MaxRewardValue) {
        return Fail(error, Element(at, i) + ".value is " + std::to_string(reward.value) + "; 1 to " +
                               std::to_string(ShopDataJson::MaxRewardValue) + " is expected");
      }
      row.rewards.push_back(std::move(reward));
    }
  }
  // The pairs hold pointers into row, so one loop body fills three text fields; row must outlive
  // the loop.
  for (const auto& [key, field] : {std::pair{"name", &row.name}, std::pair{"description", &row.description},
                                   std::pair{"extendData", &row.extendData}}) {
    // A null text is treated like a missing key and leaves the field as constructed. The id and
    // percentage below have no such exception, and a null there goes to their readers.
    if (const Json* value = m.Get(key); value && !value->is_null()) {
      if (!ReadValue(*value, Child(path, key), *field, error)) return false;
    }
  }
  if (const Json* id = m.Get("shopPackId")) {
    if (!ReadPackId(*id, Child(path, "shopPackId"), row.shopPackId, error)) return false;
  }
  if (const Json* percent = m.Get("percentValue")) {
    if (!ReadValue(*percent, Child(path, "percentValue"), row.percentValue, error)) return false;
    // A NaN compares false with both bounds, so the range test alone would let it pass.
    if (!std::isfinite(row.percentValue) || row.percentValue < 0 || row.percentValue > 1000) {
      return Fail(error, Child(path, "percentValue") + " is " + percent->dump() + "; 0 to 1000 is expected");
    }
  }
  out = std::move(row);
  return true;
}

// The json pointer is null when the catalogue lacks the tab, which reads as a tab without rows.
bool ReadTab(const Json* json, const std::string& path, bool booster, ShopTabItemData& out, std::string* error) {
  ShopTabItemData tab;
  if (json) {
    if (!json->is_object()) return WrongType(*json, path, "an object", error);
    const Members m(*json, {"items"});
    if (const Json* items = m.Get("items")) {
      const std::string at = Child(path, "items");
      if (!items->is_array()) return WrongType(*items, at, "an array", error);
      // Tested before the loop so that an oversized list is refused without reading its rows.
      if (items->size() > ShopDataJson::MaxRowsPerTab) {
        return Fail(error, at + " has " + std::to_string(items->size()) + " rows; at most " +
                               std::to_string(ShopDataJson::MaxRowsPerTab) + " are expected");
      }
      for (std::size_t i = 0; i < items->size(); ++i) {
        ShopItemData row;
        if (!ReadRow((*items)[i], Element(at, i), row, error)) return false;
        tab.items.push_back(std::move(row));
      }
    }
  }
  // Stands outside the block above so that a missing booster tab fails just like one with no rows.
  // Only the first row is held to this; later rows may have no rewards.
  if (booster && (tab.items.empty() || tab.items.front().rewards.empty())) {
    return Fail(error, path + " needs a first row with a reward: the booster's price is read from it");
  }
  out = std::move(tab);
  return true;
}

}  // namespace

bool ShopDataJson::Read(const Json& json, ShopData& out, std::string* error) {
  if (!json.is_object()) return WrongType(json, "shopData", "an object", error);
  const Members m(json, {"specialOfferShopDatas", "undoBoosterShopDatas", "holeBoosterShopDatas",
                         "skipBoosterShopDatas", "removeScrewShopDatas", "gemShopDatas"});
  ShopData data;
  // Pairs each key with the member it fills and says whether the tab must have a usable first row.
  // A new tab needs an entry here, a name in the list above, a member in ShopData and a case in
  // GetTabShopData.
  const struct {
    const char* key;
    ShopTabItemData ShopData::*tab;
    bool booster;
  } tabs[] = {{"specialOfferShopDatas", &ShopData::specialOfferShopDatas, false},
              {"undoBoosterShopDatas", &ShopData::undoBoosterShopDatas, true},
              {"holeBoosterShopDatas", &ShopData::holeBoosterShopDatas, true},
              {"skipBoosterShopDatas", &ShopData::skipBoosterShopDatas, true},
              {"removeScrewShopDatas", &ShopData::removeScrewShopDatas, true},
              {"gemShopDatas", &ShopData::gemShopDatas, false}};
  for (const auto& t : tabs) {
    // m.Get gives null for a missing tab: the offer and gem tabs then stay empty, while the four
    // booster tabs make the whole read fail.
    if (!ReadTab(m.Get(t.key), Child("shopData", t.key), t.booster, data.*t.tab, error)) return false;
  }
  out = std::move(data);
  return true;
}

}  // namespace game

#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "game/economy/ShopData.h"

namespace game {

// The shop catalogue as the remote configuration sends it: an object of the six tabs, each
// {"items": [row, ...]}, a row {"priceInfo": {"price": 30, "currency": "gem"}, "rewards": [...], "name",
// "description", "shopPackId" (a number), "percentValue", "extendData"}. Every value is checked, so a
// catalogue that reads is one the shop can show and sell from; nothing throws.
class ShopDataJson {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::size_t MaxRowsPerTab = 64;
  static constexpr int MaxPrice = 1000000;
  static constexpr int MaxRewardValue = 1000000;

  // False with the reason, `out` untouched, when anything is missing, mistyped or out of range. A
  // missing tab is an empty one, except that each booster tab needs a first row with a reward: the
  // in-level booster offer is priced from it.
  static bool Read(const Json& json, ShopData& out, std::string* error);
};

}  // namespace game

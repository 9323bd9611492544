#pragma once
#include <string>
#include <vector>

#include "game/economy/PriceInfo.h"
#include "game/economy/RewardItemData.h"
#include "game/economy/ShopPackId.h"

namespace game {

// One row of the shop: its price, what it grants and its texts. The row's icon is set with the view,
// not delivered by the catalogue text.
struct ShopItemData {
  PriceInfo priceInfo;
  std::vector<RewardItemData> rewards;
  std::string name;
  std::string description;
  ShopPackId shopPackId = ShopPackId::None;
  // 0: no percentage badge.
  float percentValue = 0;
  std::string extendData;

  bool operator==(const ShopItemData&) const = default;
};

}  // namespace game

#pragma once
#include <vector>

#include "game/economy/ShopItemData.h"

namespace game {

// The rows of one shop tab, in order.
struct ShopTabItemData {
  std::vector<ShopItemData> items;

  bool operator==(const ShopTabItemData&) const = default;
};

}  // namespace game

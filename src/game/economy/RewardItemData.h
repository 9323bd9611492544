#pragma once
#include <optional>
#include <string>

#include "game/economy/ItemType.h"

namespace game {

// One grant: what, how much, and an optional text the grant carries along.
struct RewardItemData {
  ItemType itemType = ItemType::None;
  int value = 0;
  std::optional<std::string> extendData;

  bool operator==(const RewardItemData&) const = default;
};

}  // namespace game

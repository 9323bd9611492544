#pragma once
#include "game/economy/RewardItemData.h"

namespace game {

// One tier of a chest: how many completed levels fill it, and what it gives when opened.
struct ChestConfigData {
  int levelNeedToPass = 1;
  RewardItemData reward;

  bool operator==(const ChestConfigData&) const = default;
};

}  // namespace game

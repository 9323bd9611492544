#pragma once
#include "game/economy/PriceInfo.h"

namespace game {

// One offer of the out-of-time popup: seconds for a price.
struct BuyTimeData {
  PriceInfo priceInfo;
  int timeAsSecond = 0;
};

}  // namespace game

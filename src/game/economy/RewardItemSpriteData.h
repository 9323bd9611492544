#pragma once
#include <string>

#include "engine/math/Vector.h"
#include "game/economy/ItemType.h"

namespace game {

// How an item type shows in counters and reward views: its icon and display name. Icons are drawn
// from shapes rather than pictures: a filled, rounded badge with a darker base and a short mark on it.
struct RewardItemSpriteData {
  struct Icon {
    engine::Color fill{1, 1, 1, 1};
    // A share of the badge's shorter side: 0.5 draws a disc, smaller values a rounded square.
    float roundness = 0.25f;
    // The text drawn on the badge, "" for none.
    std::string mark;

    bool operator==(const Icon&) const = default;
  };

  ItemType itemType = ItemType::None;
  Icon icon;
  std::string name;

  bool operator==(const RewardItemSpriteData&) const = default;
};

}  // namespace game

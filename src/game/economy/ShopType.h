#pragma once

namespace game {

// The shop's tabs.
enum class ShopType { None = -1, Offer = 0, Undo = 1, Hole = 2, Skip = 3, Gem = 4, RemoveScrews = 5 };

}  // namespace game

#pragma once
#include <optional>
#include <string_view>

namespace game {

// Everything the player can own, win or spend. The names are also the stored and remote text form.
enum class ItemType : int {
  None = -1,
  Gold = 0,
  Gem = 1,
  Undo_Booster = 2,
  SkipLevel_Booster = 3,
  AddHole_Bosster = 4,
  RemoveNail_Booster = 6,
  Stamina_Art = 7,
  Stamina_Hard = 8,
  Stamina_Classic = 12,
  Wood = 14,
  PreBooster_Bomb = 15,
  PreBooster_Lightning_Strike = 16,
};

// The declared name; a value outside the declared ones has no name and gives "".
std::string_view ItemTypeName(ItemType type);
// A declared name in any letter case.
std::optional<ItemType> ItemTypeFromName(std::string_view name);

}  // namespace game

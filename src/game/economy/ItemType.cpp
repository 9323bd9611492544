/*
 * Converts item types to their text names and back through one table, searched from the top in
 * both directions, so a new type needs one row here besides its enum value.
 */
#include "game/economy/ItemType.h"

#include <array>
#include <utility>

#include "game/common/TextCase.h"

namespace game {
namespace {

// The size must match the rows: a spare slot would be zero-filled as Gold with an empty name, and
// empty text would then parse as Gold.
constexpr std::array<std::pair<ItemType, std::string_view>, 13> Names = {{
    {ItemType::None, "None"},
    {ItemType::Gold, "Gold"},
    {ItemType::Gem, "Gem"},
    {ItemType::Undo_Booster, "Undo_Booster"},
    {ItemType::SkipLevel_Booster, "SkipLevel_Booster"},
    {ItemType::AddHole_Bosster, "AddHole_Bosster"},
    {ItemType::RemoveNail_Booster, "RemoveNail_Booster"},
    {ItemType::Stamina_Art, "Stamina_Art"},
    {ItemType::Stamina_Hard, "Stamina_Hard"},
    {ItemType::Stamina_Classic, "Stamina_Classic"},
    {ItemType::Wood, "Wood"},
    {ItemType::PreBooster_Bomb, "PreBooster_Bomb"},
    {ItemType::PreBooster_Lightning_Strike, "PreBooster_Lightning_Strike"},
}};

}  // namespace

std::string_view ItemTypeName(ItemType type) {
  for (const auto& [value, name] : Names) {
    if (value == type) return name;
  }
  return {};
}

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
  for (const auto& [value, known] : Names) {
    if (known == name) return value;
  }
  // Runs after the exact pass, so exact spelling wins; "gem" gets this far and gives Gem.
  for (const auto& [value, known] : Names) {
    if (TextCase::EqualsIgnoreCase(known, name)) return value;
  }
  return std::nullopt;
}

}  // namespace game

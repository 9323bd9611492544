#pragma once
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "game/levels/LockedHolePlacement.h"
#include "game/levels/LevelToolData.h"

namespace game {
class PlateGameController;
}

namespace content {

// What the extra hole must keep clear of on a board the level scene has built.
game::LockedHolePlacement SurveyBoard(const game::PlateGameController& board);

// The spot the game gives the add-hole booster's extra hole when the description has none: the
// level is built in the real game with its place taken out. None, with the reason, when the board
// leaves no free spot, or when a plate comes over the spot while the board settles at the start.
std::optional<engine::Vec2> ChooseExtraHoleSpot(const game::LevelToolData& level, std::string* error);

// Writes that spot into the description's lockedHoleToolData and changes nothing else.
bool PlaceExtraHole(game::LevelToolData& level, std::string* error);

}  // namespace content

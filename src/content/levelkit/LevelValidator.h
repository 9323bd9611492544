#pragma once
#include <string>
#include <vector>

#include "game/levels/LevelToolData.h"

namespace content {

// The rules a shipped level keeps, checked on its pieces as the game would build them: every nail's
// circle lies wholly inside each plate it touches, no two plates of one layer overlap, no two holes
// (under nails, empty or through) overlap, every hole lies wholly on the table, and every plate can
// leave the board (no unremovable nail holds it, and it starts on the table). Obstacles sit where
// they can work: a saw's cut ends on its plate's rim and its blade over a hole, a bomb on its plate,
// a fan at its plate's rim, a key for every locked hole and none for an open one, ice on the table
// with a size. Each problem names the plate, nail, hole or ice block it concerns, by its number in
// the description.
std::vector<std::string> ValidateLevel(const game::LevelToolData& level);

}  // namespace content

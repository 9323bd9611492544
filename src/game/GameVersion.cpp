/*
 * Returns the game's version and build number as fixed strings.
 */
#include "game/GameVersion.h"

namespace game {
const char* GameVersion() { return "0.1.0"; }
const char* GameBuildNumber() { return "1"; }
}  // namespace game

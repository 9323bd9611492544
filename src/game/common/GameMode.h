/*
 * Numbers the game modes from 0, with -1 for none.
 */
#pragma once

namespace game {

enum class GameMode { None = -1, Classic = 0, Art = 1, Hard = 2 };

}  // namespace game

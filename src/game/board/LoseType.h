#pragma once

namespace game {

// Why a level ended without a win; only the level timer raises one today.
enum class LoseType : int { None = 0, TimeOut = 1, TurnOut = 2 };

}  // namespace game

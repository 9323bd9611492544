#pragma once

namespace game {

// Stored as its integer. Any other value may turn up in a description and must survive reading so
// that the board builder can skip it, which is why this is not range-checked.
enum class AddOnPlateType : int { None = 0, Saw = 1, Fan = 2, Bomb = 3 };

}  // namespace game

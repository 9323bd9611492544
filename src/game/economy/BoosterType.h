#pragma once

namespace game {

// The in-level boosters, each with its stock in the save record.
enum class BoosterType : int {
  None = -1,
  Undo = 0,
  SkipLevel = 1,
  AddHole = 2,
  RemoveNail = 3,
};

}  // namespace game

#pragma once
#include <string>
#include <vector>

namespace game {

// One entry of the remote "levelAdjustment" list, which reorders and shortens the classic level list.
struct LevelData {
  // Pairs "a-b" joined by ",": the entries at positions a and b (from 1) change places.
  std::string swap;
  // Positions joined by ",": the entries there, read before any removal, leave the list.
  std::string remove;

  // Applies the JSON list of entries to `levelIndex` in order. Blank text, "[]" and "{}" change
  // nothing. On text it cannot read, or a position that is not a whole number inside the list, it
  // stops there, keeps what earlier entries did and returns false with the reason in `error`.
  static bool ApplyAdjustment(const std::string& levelAdjustment, std::vector<int>& levelIndex, std::string* error);
};

}  // namespace game

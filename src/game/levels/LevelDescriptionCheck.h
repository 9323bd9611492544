#pragma once
#include <string>

#include "game/levels/LevelToolData.h"

namespace game {

// The rules a description must meet before a board is built from it: the required lists, at least one
// plate, the counts and sizes of LevelLimits, finite placements on the table and layers 0 to 9. The
// first fault found is reported with the path of the value, for example
// "plateToolDatas[3].transformToolData.position holds 1 number; a position needs 2".
class LevelDescriptionCheck {
 public:
  static bool Check(const LevelToolData& data, std::string* error);
};

}  // namespace game

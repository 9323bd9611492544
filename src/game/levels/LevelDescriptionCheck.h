#pragma once
#include <string>

#include "game/levels/LevelToolData.h"

namespace game {

// The structural rules a description must meet before a board is built from it. The first fault found
// is reported with the path of the value, for example
// "plateToolDatas[3].transformToolData.position holds 1 number; a position needs 2".
class LevelDescriptionCheck {
 public:
  static constexpr int kLayerCount = 10;

  static bool Check(const LevelToolData& data, std::string* error);
};

}  // namespace game

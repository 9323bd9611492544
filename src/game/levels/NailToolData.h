#pragma once

#include "game/levels/HasTransformToolData.h"

namespace game {

// One nail. Only its position matters to the board; rotation and scale are reset when it is built.
struct NailToolData : HasTransformToolData {
  bool isUnremoveable = false;

  bool operator==(const NailToolData&) const = default;
};

}  // namespace game

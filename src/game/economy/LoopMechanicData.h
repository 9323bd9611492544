#pragma once
#include "game/economy/LoopMechanicType.h"

namespace game {

// Which looping mechanic ran last, and at which level.
struct LoopMechanicData {
  LoopMechanicType lastType = LoopMechanicType::None;
  int lastLevel = 0;

  bool operator==(const LoopMechanicData&) const = default;
};

}  // namespace game

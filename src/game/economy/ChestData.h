#pragma once
#include "game/economy/ChestType.h"

namespace game {

// Progress of one daily chest.
struct ChestData {
  ChestType chestType = ChestType::None;
  int currentCounter = 0;
  int openedCounter = 0;

  // Opened: counting starts again and the next tier applies.
  void OnReceived() {
    currentCounter = 0;
    ++openedCounter;
  }

  bool operator==(const ChestData&) const = default;
};

}  // namespace game

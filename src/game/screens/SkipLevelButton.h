#pragma once
#include "game/screens/BoosterButton.h"

namespace game {

// Wins the level at once, with no ad and no pause before the win; costs one skip only when the board
// was still in play.
class SkipLevelButton : public BoosterButton {
 public:
  SkipLevelButton() { boosterType = BoosterType::SkipLevel; }

  void UseBooster() override;
};

}  // namespace game

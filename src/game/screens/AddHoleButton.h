#pragma once
#include "game/screens/BoosterButton.h"

namespace game {

// Opens the board's locked extra hole. Shown only while the level has one still closed: once opened
// it stays open through retries of the level, and the button with it stays away until a win.
class AddHoleButton : public BoosterButton {
 public:
  AddHoleButton() { boosterType = BoosterType::AddHole; }

  void UseBooster() override;

 protected:
  bool CanUseInLevel() const override;
};

}  // namespace game

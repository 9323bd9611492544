#pragma once
#include "engine/core/Handle.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
}

namespace game {

// Asks before the game closes, when back is pressed on the home screen. Quitting takes the same way
// out as closing the window: every manager is told the game quits, so the save record is written.
class PopupQuitGame : public BasePopup {
 public:
  engine::Handle<engine::Button> quitButton;
  engine::Handle<engine::Button> stayButton;

  void OnQuitBtnClick();
  // Back again means stay.
  void OnBack() override;

 protected:
  void Awake() override;
};

}  // namespace game

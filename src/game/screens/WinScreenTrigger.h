#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class PopupWin;

// Sits on the win screen's lasting root in the level scene and hears the board's win of a map's last
// sub-level: it shows the hidden win screen with its buttons off, and turns them on when told.
class WinScreenTrigger : public engine::Component {
 public:
  engine::Handle<PopupWin> popupWin;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnShowWinScreen();
  void OnEnableWinScreenButtons();
};

}  // namespace game

#pragma once
#include "game/ui/BasePopup.h"

namespace game {

// The no-connection panel. It has no way out: it goes when the connection is back. Showing it again
// while shown, or hiding it while hidden, does nothing, so repeated answers cause no flicker.
class PopupCheckInternet : public BasePopup {
 public:
  bool isShowing = false;

  void Show() override;
  void Hide() override;
};

}  // namespace game

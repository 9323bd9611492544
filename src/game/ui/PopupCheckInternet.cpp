/*
 * Tests isShowing before each call through, so BasePopup sees only real changes.
 */
#include "game/ui/PopupCheckInternet.h"

namespace game {

void PopupCheckInternet::Show() {
  if (isShowing) return;
  isShowing = true;
  BasePopup::Show();
}

void PopupCheckInternet::Hide() {
  if (!isShowing) return;
  isShowing = false;
  BasePopup::Hide();
}

}  // namespace game

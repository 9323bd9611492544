/*
 * Shows a notice with the caller's text, which the player can close only if the caller asks for
 * the button.
 */
#include "game/ui/PopupAdNotify.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void PopupAdNotify::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Hide(); });
}

void PopupAdNotify::Show(const std::string& text, bool showCloseButton) {
  if (engine::Text* label = content.Get()) label->text = text;
  // Set at each Show, so an earlier notice's choice doesn't carry over.
  if (engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(showCloseButton);
  BasePopup::Show();
}

}  // namespace game

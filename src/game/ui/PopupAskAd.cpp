/*
 * Fills an ad question and keeps the action for yes. The yes listener reads the stored callback at
 * press time, so each Show replaces what the button does without adding another listener.
 */
#include "game/ui/PopupAskAd.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void PopupAskAd::Awake() {
  if (engine::Button* yes = yesButton.Get()) {
    yes->onClick.AddListener([this] {
      if (currentCallback) currentCallback();
    });
  }
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Hide(); });
}

void PopupAskAd::Show(const std::string& content, std::function<void()> callback) {
  if (engine::Text* text = contentText.Get()) text->text = content;
  currentCallback = std::move(callback);
  BasePopup::Show();
}

}  // namespace game

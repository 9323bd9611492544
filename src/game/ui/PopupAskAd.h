#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// Asks whether to watch an ad for something; its yes button runs the remembered callback and leaves
// hiding to it, its close button hides the popup.
class PopupAskAd : public BasePopup {
 public:
  engine::Handle<engine::Text> contentText;
  engine::Handle<engine::Button> yesButton;
  std::function<void()> currentCallback;

  void Show(const std::string& content, std::function<void()> callback);
  using BasePopup::Show;

 protected:
  void Awake() override;
};

}  // namespace game

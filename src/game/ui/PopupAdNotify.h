#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Text;
}

namespace game {

// A short notice about ads ("Ad not ready"), with or without a way to close it.
class PopupAdNotify : public BasePopup {
 public:
  static constexpr const char* AdNotReadyText = "Ad not ready";

  engine::Handle<engine::Text> content;

  void Show(const std::string& text, bool showCloseButton);
  using BasePopup::Show;

 protected:
  void Awake() override;
};

}  // namespace game

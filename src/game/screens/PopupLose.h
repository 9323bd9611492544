#pragma once
#include "engine/core/Handle.h"
#include "game/board/LosePanel.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The level screen's panel of a lost level, shown while the level stands lost; its restart plays the
// level again the way the level screen's own restart does.
class PopupLose : public BasePopup, public LosePanel {
 public:
  engine::Handle<engine::Image> loseImg;
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Button> restartButton;

  void Restart();

  // LosePanel
  void ShowLose(LoseType why) override;
  void HideLose() override { Hide(); }

 protected:
  void Awake() override;
};

}  // namespace game

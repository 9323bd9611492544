#include "game/screens/PopupLose.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "game/levels/GameController.h"
#include "game/ui/TopCanvas.h"

namespace game {

void PopupLose::Awake() {
  if (engine::Button* restart = restartButton.Get()) restart->onClick.AddListener([this] { Restart(); });
}

void PopupLose::ShowLose(LoseType why) {
  if (engine::Text* title = titleText.Get()) title->text = why == LoseType::TimeOut ? "<b>Out of time!</b>" : "<b>Level lost</b>";
  Show();
}

void PopupLose::Restart() {
  // The offer of more time over the panel goes with it: the level starts again.
  if (TopCanvas* top = TopCanvas::Instance()) {
    BasePopup* offer = top->popupOutOfTime();
    if (offer && offer->gameObject()->activeSelf()) offer->Hide();
  }
  Hide();
  if (GameController* flow = GameController::Instance()) flow->Restart();
}

}  // namespace game

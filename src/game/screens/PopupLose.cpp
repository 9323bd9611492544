#include "game/screens/PopupLose.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/GameController.h"

namespace game {

void PopupLose::Awake() {
  if (engine::Button* restart = restartButton.Get()) restart->onClick.AddListener([this] { Restart(); });
}

void PopupLose::ShowLose(LoseType why) {
  if (engine::Text* title = titleText.Get()) title->text = why == LoseType::TimeOut ? "<b>Out of time!</b>" : "<b>Level lost</b>";
  Show();
}

void PopupLose::Restart() {
  Hide();
  if (GameController* flow = GameController::Instance()) flow->Restart();
}

}  // namespace game

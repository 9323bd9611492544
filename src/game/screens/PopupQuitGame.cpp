/*
 * Quits through the application's own request, stays by hiding the popup, and sends back through
 * the stay button so that both share one path.
 */
#include "game/screens/PopupQuitGame.h"

#include "engine/loop/Application.h"
#include "engine/ui/Button.h"

namespace game {

void PopupQuitGame::Awake() {
  if (engine::Button* quit = quitButton.Get()) quit->onClick.AddListener([this] { OnQuitBtnClick(); });
  if (engine::Button* stay = stayButton.Get()) stay->onClick.AddListener([this] { Hide(); });
}

void PopupQuitGame::OnQuitBtnClick() {
  if (engine::Application* app = engine::Application::Current()) app->RequestQuit();
}

void PopupQuitGame::OnBack() { Press(stayButton.Get()); }

}  // namespace game

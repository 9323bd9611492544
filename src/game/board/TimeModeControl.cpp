#include "game/board/TimeModeControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/board/LoseType.h"
#include "game/board/PlateGameController.h"
#include "game/ui/BasePopup.h"
#include "game/ui/TimerProgress.h"
#include "game/ui/TopCanvas.h"

namespace game {

void TimeModeControl::StartCount(int seconds) {
  totalTimeAsSecond = seconds;
  timerProgress = engine::SceneManager::FindObjectOfType<TimerProgress>(true);
  started = true;
  counter = static_cast<float>(seconds);
  if (TimerProgress* bar = timerProgress.Get()) {
    bar->gameObject()->SetActive(true);
    bar->UpdateText(counter, static_cast<float>(seconds));
    bar->StopBlink();
  }
}

void TimeModeControl::Update() {
  if (!started) return;
  PlateGameController* board = GetComponent<PlateGameController>();
  // Once won, the win steps follow on real time; the clock must not take the win away meanwhile.
  if (board && board->isWon) {
    started = false;
    return;
  }
  // The player went home and the level waits under the menu; it is not the player's time.
  const TopCanvas* top = TopCanvas::Instance();
  if (const BasePopup* menu = top ? top->popupPopupMainMenu.Get() : nullptr; menu && menu->IsShowing()) return;
  counter -= engine::Time::DeltaTime();
  TimerProgress* bar = timerProgress.Get();
  if (bar) bar->UpdateText(counter, static_cast<float>(totalTimeAsSecond));
  if (bar && counter < BlinkBelowSeconds) bar->DoBlink();
  if (counter < 0) {
    started = false;
    if (board) board->Lose(LoseType::TimeOut);
  }
}

}  // namespace game

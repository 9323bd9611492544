/*
 * Shows a countdown as text and as a slider, and loops a fade on the canvas group while blinking.
 * The slider follows every update, whereas the text is rebuilt only when the whole second changes.
 * isBlinking lets DoBlink be called repeatedly without restarting the fade.
 */
#include "game/ui/TimerProgress.h"

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

std::string TimerProgress::Caption(int seconds) {
  return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60) + "s";
}

void TimerProgress::UpdateText(float current, float total) {
  const int seconds = static_cast<int>(std::trunc(current));
  // 59.9 and 59.2 both cut to 59, so the second call leaves the text alone. INT_MIN as the
  // starting value makes the first update write it, even at 0.
  if (seconds != lastTime) {
    if (engine::Text* text = timeText.Get()) text->text = Caption(seconds);
  }
  lastTime = seconds;
  if (engine::Slider* bar = progressSlider.Get()) {
    bar->maxValue = total;
    bar->SetValueWithoutNotify(current);
  }
}

void TimerProgress::DoBlink() {
  if (isBlinking) return;
  isBlinking = true;
  blink_.Kill();
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  const engine::Handle<engine::CanvasGroup> target(group);
  blink_ = engine::Tweens::DoFade([target] { return target ? target->alpha : 1.0f; },
                                  [target](float a) {
                                    if (engine::CanvasGroup* g = target.Get()) g->alpha = a;
                                  },
                                  BlinkAlpha, BlinkSeconds, group)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

void TimerProgress::StopBlink() {
  isBlinking = false;
  blink_.Kill();
  // The fade can be stopped anywhere between 0.5 and 1, so full alpha is restored by hand.
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
}

void TimerProgress::OnDestroy() { StopBlink(); }

}  // namespace game

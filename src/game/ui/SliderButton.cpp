/*
 * Keeps one on/off flag and redraws everything from it. Each change sets isOn_, then calls
 * ShowState, and Toggle and SetState report last, so a listener finds the new state in place. Only
 * OnClick heeds the lock; the other setters pass it by.
 */
#include "game/ui/SliderButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Utils.h"

namespace game {

void SliderButton::Awake() {
  if (engine::Button* b = button.Get()) b->onClick.AddListener([this] { OnClick(); });
  ShowState(false);
}

void SliderButton::OnDestroy() { slide_.Kill(); }

void SliderButton::SetIsOn(bool on) {
  isOn_ = on;
  ShowState(false);
}

void SliderButton::Toggle() {
  isOn_ = !isOn_;
  ShowState(true);
  if (onValueChanged) onValueChanged(isOn_);
}

void SliderButton::SetState(SLIDER_STATE state) {
  isOn_ = state == SLIDER_STATE::ON;
  ShowState(true);
  // Reports even when the state asked for is the one already held.
  if (onValueChanged) onValueChanged(isOn_);
}

void SliderButton::OnClick() {
  if (!isOn_ && isLock) {
    if (onClickWhenLock) onClickWhenLock();
    return;
  }
  Toggle();
}

void SliderButton::ShowState(bool animate) {
  for (engine::GameObject* on : {onState.Get(), onState2.Get()}) Quarn::Common::Utils::SetActiveEx(on, isOn_);
  for (engine::GameObject* off : {offState.Get(), offState2.Get()}) Quarn::Common::Utils::SetActiveEx(off, !isOn_);
  if (engine::Image* t = track.Get()) t->color = isOn_ ? onColor : offColor;
  if (engine::Text* label = stateText.Get()) {
    label->text = isOn_ ? "ON" : "OFF";
    // The caption sits on the half the knob leaves free.
    if (engine::RectTransform* rect = label->rectTransform()) {
      // Taking the absolute value makes redraws repeatable: a caption at 30 goes to -30 when on
      // and back to 30 when off, however often this runs.
      const float x = std::fabs(rect->anchoredPosition.x);
      rect->anchoredPosition.x = isOn_ ? -x : x;
    }
  }
  engine::RectTransform* k = knob.Get();
  if (!k) return;
  // Stopped before the instant placement too, or a running slide would move the knob away again.
  slide_.Kill();
  const engine::Vec2 to{isOn_ ? knobOnX : knobOffX, k->anchoredPosition.y};
  if (!animate) {
    k->anchoredPosition = to;
    return;
  }
  // The lambdas hold a raw knob pointer, so the link ties the slide to the life of the knob's
  // object.
  slide_ = engine::Tweens::To([k] { return k->anchoredPosition; }, [k](engine::Vec2 p) { k->anchoredPosition = p; }, to,
                              SlideSeconds)
               .SetEase(engine::Ease::OutCubic)
               .SetUpdate(true)
               .SetLink(k->gameObject());
}

}  // namespace game

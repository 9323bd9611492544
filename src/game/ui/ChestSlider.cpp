/*
 * Drives one chest's counter through three separately held animations. Load puts the bar and label
 * at the starting count, then starts the delayed fill and the icon's pulse side by side. When the
 * fill completes on a full chest, it starts Shake. An animation still running from an earlier call
 * is killed before its field gets a new one.
 */
#include "game/ui/ChestSlider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void ChestSlider::Load(const ChestData& chest, int from, int total, bool isFull, float delay) {
  ShowProgress(from, total);
  engine::Slider* bar = slider.Get();
  if (bar) {
    bar->maxValue = static_cast<float>(total);
    bar->SetValueWithoutNotify(static_cast<float>(from));
  }
  // Two fills would write the same slider on the same frames, so the old one ends before the new
  // one is built.
  fill_.Kill();
  // The callbacks run long after this call returns, so they hold a handle and test it each time
  // instead of trusting a bare pointer.
  const engine::Handle<ChestSlider> self(this);
  const int to = chest.currentCounter;
  fill_ = engine::Tweens::To(
              [self] { return self && self->slider ? self->slider->value() : 0.0f; },
              [self](float v) {
                if (self && self->slider) self->slider->SetValueWithoutNotify(v);
              },
              static_cast<float>(to), FillSeconds)
              .SetDelay(delay)
              .SetUpdate(true)
              .SetLink(gameObject())
              .OnUpdate([self, total] {
                // The cast drops the fraction, so the label reaches a count only when the bar
                // does: at 3.7 of 5 it still reads "3/5".
                if (self && self->slider) self->ShowProgress(static_cast<int>(self->slider->value()), total);
              })
              .OnComplete([self, total, isFull] {
                if (!self) return;
                if (self->slider) self->ShowProgress(static_cast<int>(self->slider->value()), total);
                if (isFull) self->Shake();
              });

  scaleSequence.Kill();
  if (engine::Image* icon = chestIcon.Get()) {
    engine::Transform* at = icon->transform();
    // A pulse killed halfway leaves the icon enlarged, so the new one starts again from full size
    // 1.
    at->SetLocalScale({1, 1, 1});
    scaleSequence = engine::Sequence::Start();
    scaleSequence.Append(engine::Tweens::DoScale(at, PulseScale, PulseHalfSeconds))
        .Append(engine::Tweens::DoScale(at, 1.0f, PulseHalfSeconds))
        .SetLoops(2)
        .SetUpdate(true)
        .SetLink(icon->gameObject());
  }
}

void ChestSlider::Shake() {
  engine::Image* icon = chestIcon.Get();
  engine::RectTransform* rect = icon ? icon->rectTransform() : nullptr;
  if (!rect) return;
  shake_.Kill();
  const engine::Handle<engine::RectTransform> at(rect);
  const engine::Vec2 rest = rect->anchoredPosition;
  // Targets are absolute, measured from the resting place: with rest.x at 100 the icon goes to
  // 114, 86 and back to 100. The middle step covers twice the distance and gets twice the time,
  // which keeps the speed even.
  const auto step = [at, rest](float dx, float seconds) {
    return engine::Tweens::To([at] { return at ? at->anchoredPosition : engine::Vec2{}; },
                              [at](engine::Vec2 p) {
                                if (at) at->anchoredPosition = p;
                              },
                              engine::Vec2{rest.x + dx, rest.y}, seconds);
  };
  shake_ = engine::Sequence::Start();
  shake_.Append(step(ShakeDistance, ShakeStepSeconds))
      .Append(step(-ShakeDistance, 2 * ShakeStepSeconds))
      .Append(step(0, ShakeStepSeconds))
      .SetLoops(3)
      .SetUpdate(true)
      .SetLink(icon->gameObject());
}

void ChestSlider::ShowProgress(int value, int total) {
  if (engine::Text* text = progressText.Get()) text->text = std::to_string(value) + "/" + std::to_string(total);
}

void ChestSlider::StopMotion() {
  fill_.Kill();
  scaleSequence.Kill();
  shake_.Kill();
}

void ChestSlider::OnDestroy() {
  // Ends the held animations first, then those that are registered only under a target object.
  StopMotion();
  engine::TweenManager::Kill(this);
  if (engine::CanvasGroup* group = canvasGroup.Get()) engine::TweenManager::Kill(group);
  if (engine::Image* icon = chestIcon.Get()) engine::TweenManager::Kill(icon->transform());
}

}  // namespace game

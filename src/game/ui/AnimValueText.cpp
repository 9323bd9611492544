/*
 * Rolls a number in a text while the text's scale pops. addTween carries the value through shown_,
 * and textScaleTween carries the size, so the two run independently. RunNumberEffect clears both
 * before it starts new ones, and OnDestroy does the same. The roll's callbacks hold a handle
 * instead of a bare pointer, so they can tell when the component is gone.
 */
#include "game/ui/AnimValueText.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/common/FBUtils.h"

namespace game {

std::string AnimValueText::Grouped(int value) { return FBUtils::convertMoneyToLocalLocale(value); }

void AnimValueText::SetText(const std::string& s) {
  if (engine::Text* text = targetText.Get()) text->text = s;
}

void AnimValueText::OnDestroy() {
  addTween.Kill();
  KillTextTweens();
}

void AnimValueText::KillTextTweens() {
  textScaleTween.Kill();
  if (engine::Text* text = targetText.Get()) {
    // The pop from RunScaleEffect is held in no field, so it is reached through the transform it
    // scales. The scale goes back to 1 afterwards, or a pop cut short would leave the text
    // enlarged.
    engine::TweenManager::Kill(text->transform());
    text->transform()->SetLocalScale({1, 1, 1});
  }
}

void AnimValueText::RunScaleEffect(float scaleTo, float duration, std::function<void()> callback) {
  engine::Text* text = targetText.Get();
  if (!text) {
    // Without a text there is nothing to animate, but the caller's next step still runs, at once.
    if (callback) callback();
    return;
  }
  // Two Yoyo loops make one trip: the first goes out to scaleTo, the second comes back.
  engine::Tween pop = engine::Tweens::DoScale(text->transform(), scaleTo, duration)
                          .SetLoops(2, engine::LoopType::Yoyo)
                          .SetUpdate(true)
                          .SetLink(gameObject());
  if (callback) pop.OnComplete(std::move(callback));
}

void AnimValueText::RunNumberEffect(int from, int to, float duration, std::function<void()> callback) {
  addTween.Kill();
  KillTextTweens();
  if (engine::Text* text = targetText.Get()) {
    engine::Transform* t = text->transform();
    textScaleTween = engine::Tweens::Sequence();
    // The pop takes 0.25 + 0.15 = 0.4 seconds, whatever duration the roll was given.
    textScaleTween.Append(engine::Tweens::DoScale(t, PopScale, PopUpSeconds))
        .Append(engine::Tweens::DoScale(t, 1, PopDownSeconds))
        .SetUpdate(true)
        .SetLink(gameObject());
  }
  // Stored before the tween is made, because its getter reads shown_ as the starting value.
  shown_ = from;
  SetText(Grouped(from));
  const engine::Handle<AnimValueText> self(this);
  addTween = engine::Tweens::To([self] { return self ? self->shown_ : 0; },
                                [self](int value) {
                                  if (!self) return;
                                  self->shown_ = value;
                                  self->SetText(Grouped(value));
                                },
                                to, duration)
                 .SetUpdate(true)
                 .SetLink(gameObject());
  // The last step lands on `to` exactly, whatever the frame length.
  addTween.OnComplete([self, to, callback = std::move(callback)] {
    if (self) self->SetText(Grouped(to));
    // Not guarded by self, so the callback must not assume that this component still exists.
    if (callback) callback();
  });
}

}  // namespace game

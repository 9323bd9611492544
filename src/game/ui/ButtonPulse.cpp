/*
 * Waits 1.5 seconds after the button is enabled, then starts a scale loop that swings between 1
 * and endValue. delay_ holds the wait and pulse_ the loop that the wait starts. Kill ends both, so
 * it works in either phase, and enabling calls it first so that two pulses never run together.
 */
#include "game/ui/ButtonPulse.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void ButtonPulse::OnEnable() {
  Kill();
  const engine::Handle<ButtonPulse> self(this);
  delay_ = engine::Tweens::DelayedCall(
                 StartDelaySeconds,
                 [self] {
                   if (!self) return;
                   engine::Transform* t = self->transform();
                   t->SetLocalScale({1, 1, 1});
                   self->pulse_ = engine::Tweens::DoScale(t, self->endValue, self->duration)
                                      .SetLoops(self->loop, engine::LoopType::Yoyo)
                                      .SetUpdate(true)
                                      .SetLink(self->gameObject());
                 },
                 true)
               .SetLink(gameObject());
}

// A hidden button starts over when it shows again, at its own size.
void ButtonPulse::OnDisable() {
  // The tweens go first, so none of them can write the scale after it is set back to 1.
  Kill();
  transform()->SetLocalScale({1, 1, 1});
}

void ButtonPulse::OnDestroy() { Kill(); }

void ButtonPulse::Kill() {
  delay_.Kill();
  pulse_.Kill();
}

}  // namespace game

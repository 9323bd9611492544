/*
 * An endless coroutine, begun in Start, starts one scale tween at a time and sleeps through its
 * move and hold.
 */
#include "game/ui/ScaleHelper.h"

#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Tweens.h"

namespace game {

void ScaleHelper::Start() { routine_ = StartCoroutine(Breathe()); }

void ScaleHelper::OnDestroy() { move_.Kill(); }

// Call it at rest: mid-breath it would store an in-between scale as the one to return to.
void ScaleHelper::BindCurrentScale() { scaleFrom = transform()->localScale(); }

void ScaleHelper::Stop() {
  if (routine_) StopCoroutine(routine_);
  routine_ = 0;
  move_.Kill();
}

void ScaleHelper::ScaleTo(engine::Vec3 to) {
  move_ = engine::Tweens::DoScale(transform(), to, duration).SetEase(curve).SetLink(gameObject());
}

engine::Routine ScaleHelper::Breathe() {
  co_await engine::Seconds(startDelay);
  for (;;) {
    ScaleTo(scaleTo);
    // ScaleTo returns at once, so the wait covers the move too: by default 0.6 + 0.2 = 0.8
    // seconds.
    co_await engine::Seconds(duration + delayWhenReach);
    ScaleTo(scaleFrom);
    co_await engine::Seconds(duration + delayWhenReach);
  }
}

}  // namespace game

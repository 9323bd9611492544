#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <limits>

namespace engine {

TweenCore::TweenCore() : status(std::make_shared<TweenStatus>()) {}

double TweenCore::TotalDuration() const {
  const double loopLength = LoopDuration();
  if (loopLength <= 0) return 0;
  if (IsEndless()) return std::numeric_limits<double>::infinity();
  return loopLength * std::max(loops, 1);
}

void TweenCore::Advance(double dt) {
  if (killed) return;
  // Checked before anything reads the target, so a tween never touches a destroyed object.
  if (LinkGone() || TargetGone()) {
    Kill(false);
    return;
  }
  if (paused) return;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    dt = delayElapsed - delay;
  }
  Goto(position + dt, true);
}

void TweenCore::Goto(double to, bool callbacks) {
  if (killed) return;
  const double loopLength = LoopDuration();
  to = std::clamp(to, 0.0, TotalDuration());
  const bool first = !started;
  if (first) {
    started = true;
    if (!TargetGone()) Startup();
    Fire(onStart, callbacks);
    if (killed) return;
  }
  if (!first && to == position) return;

  if (to >= position) {
    bool fromLoopStart = first;
    while (true) {
      const double loopStart = loop_ * loopLength;
      const double local = to - loopStart;
      if (local < loopLength) {
        RenderLoop(local, callbacks, fromLoopStart);
        position = to;
        Fire(onUpdate, callbacks);
        return;
      }
      // An endless tween of no length would never leave this loop, so it ends after one pass.
      const bool last = IsEndless() ? loopLength <= 0 : loop_ >= std::max(loops, 1) - 1;
      RenderLoop(loopLength, callbacks, fromLoopStart);
      position = loopStart + loopLength;
      if (last) {
        Fire(onUpdate, callbacks);
        if (killed) return;
        Fire(onStepComplete, callbacks);
        if (killed) return;
        Finish(callbacks);
        return;
      }
      Fire(onStepComplete, callbacks);
      if (killed) return;
      ++loop_;
      if (loopType == LoopType::Incremental) ShiftLoop(1);
      if (loopType != LoopType::Yoyo) Rewind();
      fromLoopStart = true;
    }
  }

  // Backwards: only a sequence playing in reverse or rewinding does this, and never with callbacks.
  status->complete = false;
  while (true) {
    const double local = to - loop_ * loopLength;
    if (local >= 0 || loop_ == 0) {
      RenderLoop(std::max(local, 0.0), false, false);
      break;
    }
    RenderLoop(0, false, false);
    if (loopType == LoopType::Incremental) ShiftLoop(-1);
    --loop_;
  }
  position = to;
}

void TweenCore::RenderLoop(double local, bool callbacks, bool fromLoopStart) {
  const bool reversed = loopType == LoopType::Yoyo && loop_ % 2 == 1;
  Render(reversed ? LoopDuration() - local : local, callbacks && !reversed, fromLoopStart && !reversed);
}

void TweenCore::Finish(bool callbacks) {
  status->complete = true;
  Fire(onComplete, callbacks);
  // A finished root tween is done with; a nested one belongs to its sequence, which may replay it.
  if (!nested) Kill(false);
}

void TweenCore::Complete() {
  if (killed) return;
  if (!IsEndless()) {
    Goto(TotalDuration(), true);
    return;
  }
  // Endless loops have no last loop: end the current one where it stands.
  if (!started) {
    started = true;
    if (!TargetGone()) Startup();
    Fire(onStart, true);
    if (killed) return;
  }
  RenderLoop(LoopDuration(), true, false);
  position = (loop_ + 1) * LoopDuration();
  Finish(true);
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete) {
    Complete();
    if (killed) return;
  }
  killed = true;
  status->killed = true;
  Fire(onKill, true);
  OnKilled(true);
}

void TweenCore::Drop() {
  if (killed) return;
  killed = true;
  status->killed = true;
  OnKilled(false);
}

void TweenCore::Fire(const Callback& callback, bool callbacks) {
  if (callbacks && callback) {
    // A copy: the callback may replace itself on this tween while it runs.
    const Callback run = callback;
    run();
  }
}

}  // namespace engine

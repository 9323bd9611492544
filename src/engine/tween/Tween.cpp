/*
 * Implements the handle through which callers configure, control and query a tween or sequence.
 * Setters go through Live and quietly skip a dead core, while Kill, Complete, Pause and Play go
 * through Controllable, which also refuses nested tweens. IsActive and IsComplete read the shared
 * status, which outlives the core.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace engine {

Tween Tween::Start(std::shared_ptr<TweenCore> core) {
  Tween handle(core, core->status);
  TweenManager::Add(std::move(core));
  return handle;
}

template <class Self>
TweenCore* TweenHandle<Self>::Live() const {
  // The temporary lock ends on this line, so the raw pointer is good only while another owner
  // keeps the core alive.
  TweenCore* core = core_.lock().get();
  return core && !core->killed ? core : nullptr;
}

template <class Self>
TweenCore* TweenHandle<Self>::Controllable(const char* action) const {
  TweenCore* core = Live();
  // Setters skip this test, so a nested tween can still be given an ease or callbacks.
  if (core && core->nested) {
    Log::Warning(std::string("Tween: ") + action + " a tween inside a sequence does nothing; use the sequence");
    return nullptr;
  }
  return core;
}

template <class Self>
std::shared_ptr<TweenCore> TweenHandle<Self>::Core() const {
  // Unlike Live, this also returns a killed core that still exists, so the receiver has to check
  // `killed`.
  return core_.lock();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
  if (TweenCore* core = Live()) core->ease = ease;
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
  if (TweenCore* core = Live()) {
    // A refused delay leaves the earlier one in place.
    if (seconds < 0) {
      Log::Warning("Tween: a delay cannot be negative");
    } else {
      core->delay = seconds;
    }
  }
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int count, LoopType type) {
  if (TweenCore* core = Live()) {
    if (count < -1) {
      Log::Warning("Tween: loops must be -1 (endless) or a count");
      count = -1;
    }
    // By now the count is -1 or more: -5 has become -1, and 0 is stored as 1.
    core->loops = count == 0 ? 1 : count;
    core->loopType = type;
  }
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaled) {
  if (TweenCore* core = Live()) core->unscaled = unscaled;
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetLink(GameObject* object) {
  if (TweenCore* core = Live()) {
    // The flag tells "never linked" from "linked object destroyed", since the handle is empty in
    // both cases. Passing null removes the link instead of killing the tween.
    core->hasLink = object != nullptr;
    core->link = object;
  }
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(Object* target) {
  if (TweenCore* core = Live()) {
    core->hasTarget = target != nullptr;
    core->target = target;
  }
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetId(std::string id) {
  if (TweenCore* core = Live()) core->id = std::move(id);
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(Callback callback) {
  // Replaces the earlier callback; there is one slot for each event.
  if (TweenCore* core = Live()) core->onStart = std::move(callback);
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(Callback callback) {
  if (TweenCore* core = Live()) core->onUpdate = std::move(callback);
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(Callback callback) {
  if (TweenCore* core = Live()) core->onStepComplete = std::move(callback);
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(Callback callback) {
  if (TweenCore* core = Live()) core->onComplete = std::move(callback);
  return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(Callback callback) {
  if (TweenCore* core = Live()) core->onKill = std::move(callback);
  return Me();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
  // Held for the call: the callbacks may drop the last other reference.
  if (auto core = core_.lock(); core && Controllable("killing")) core->Kill(complete);
}

template <class Self>
void TweenHandle<Self>::Complete() {
  // Held for the same reason as in Kill: completing a root tween fires its callbacks and ends by
  // killing it.
  if (auto core = core_.lock(); core && Controllable("completing")) core->Complete();
}

template <class Self>
void TweenHandle<Self>::Pause() {
  // Advance stops at this flag before it counts the delay, so pausing freezes a pending delay too.
  // A destroyed link or target still kills a paused tween.
  if (TweenCore* core = Controllable("pausing")) core->paused = true;
}

template <class Self>
void TweenHandle<Self>::Play() {
  if (TweenCore* core = Controllable("playing")) core->paused = false;
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
  // A finished root tween is killed and so turns inactive, but a finished nested one stays active
  // until it is killed, as its sequence may replay it.
  return status_ && !status_->killed && !core_.expired();
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
  // Can turn false again for a nested tween, because moving it backward clears the flag.
  return status_ && status_->complete;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
  const TweenCore* core = Live();
  // Also true while the delay is still running.
  return core && !core->paused;
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
  const TweenCore* core = Live();
  if (!core) return 0;
  // With 2 s loops and a position of 5, the loop index is 2 and the current loop has played 5 - 2
  // * 2 = 1 s. At the end of the last loop this gives the full 2 s, as the index does not move on.
  const double elapsed = includeLoops ? core->position : core->position - core->CurrentLoop() * core->LoopDuration();
  return static_cast<float>(elapsed);
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
  const TweenCore* core = Live();
  if (!core) return 0;
  return static_cast<float>(includeLoops ? core->TotalDuration() : core->LoopDuration());
}

// The member bodies live in this source file, so each handle type needs its instantiation here or
// its callers will not link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace engine

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Wait.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Object;
class TweenCore;
struct TweenStatus;

// Restart replays from the start value, Yoyo alternates direction, Incremental adds the change again
// on every loop.
enum class LoopType { Restart, Yoyo, Incremental };

// The caller's side of a tween: a weak handle with fluent setters. Every method on a tween that has
// been killed or has finished is a safe no-op, and the state queries stay true to what happened.
// A tween created this frame starts on the next manager update, after its delay.
template <class Self>
class TweenHandle {
 public:
  using Callback = std::function<void()>;

  TweenHandle() = default;
  TweenHandle(std::weak_ptr<TweenCore> core, std::shared_ptr<const TweenStatus> status)
      : core_(std::move(core)), status_(std::move(status)) {}

  Self& SetEase(Ease ease);
  Self& SetDelay(float seconds);
  // `count` -1 loops for ever; 0 counts as 1.
  Self& SetLoops(int count, LoopType type = LoopType::Restart);
  // Unscaled tweens run on real time, so they keep going while the time scale is 0.
  Self& SetUpdate(bool unscaled);
  // Killed when that object is destroyed.
  Self& SetLink(GameObject* object);
  // For TweenManager::Kill(target); the tween also dies quietly when its target is destroyed.
  Self& SetTarget(Object* target);
  Self& SetId(std::string id);
  Self& OnStart(Callback callback);
  Self& OnUpdate(Callback callback);
  Self& OnStepComplete(Callback callback);
  Self& OnComplete(Callback callback);
  Self& OnKill(Callback callback);

  // `complete` first jumps to the end value and fires OnComplete.
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();

  // Active until it completes or is killed.
  bool IsActive() const;
  bool IsComplete() const;
  bool IsPlaying() const;
  // Seconds played, without the delay; with every loop so far, or in the current loop only.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or every loop (infinite when endless).
  float Duration(bool includeLoops = true) const;

  // A routine's wait that ends once the tween has completed or been killed:
  // `co_await tween.WaitForCompletion();`
  Wait WaitForCompletion() const {
    const Self copy = static_cast<const Self&>(*this);
    return Until([copy] { return !copy.IsActive(); });
  }

  // Engine side: the tween itself while it lives, for sequences and the manager.
  std::shared_ptr<TweenCore> Core() const;

 protected:
  TweenCore* Live() const;
  // Live and not owned by a sequence: the sequence drives its children.
  TweenCore* Controllable(const char* action) const;
  Self& Me() { return static_cast<Self&>(*this); }

  std::weak_ptr<TweenCore> core_;
  std::shared_ptr<const TweenStatus> status_;
};

class Tween final : public TweenHandle<Tween> {
 public:
  using TweenHandle::TweenHandle;
  // Wraps a new tween and hands it to the manager.
  static Tween Start(std::shared_ptr<TweenCore> core);
};

}  // namespace engine

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a caller's handle can still read once the tween itself is gone.
struct TweenStatus {
  bool complete = false;
  bool killed = false;
};

// The engine side of a tween or sequence: timing, loops, callbacks and the state a handle reads.
// Position is the time played so far across all loops, without the delay. A root tween is advanced
// by the manager; a nested one is placed by its sequence.
class TweenCore {
 public:
  using Callback = std::function<void()>;

  TweenCore();
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Root side: delay first, then the timeline; kills itself when its target or link is gone.
  void Advance(double dt);
  // Moves the playhead to `position` (clamped to the whole length), rendering every loop on the way.
  void Goto(double position, bool callbacks);
  void Complete();
  void Kill(bool complete);
  // Kills without callbacks; for a manager reset.
  void Drop();

  // One loop; 0 for an instant tween.
  virtual double LoopDuration() const = 0;
  // Every loop; infinite for endless loops.
  double TotalDuration() const;
  bool IsEndless() const { return loops < 0; }
  bool TargetGone() const { return hasTarget && !target; }
  bool LinkGone() const { return hasLink && !link; }

  Ease ease = Ease::OutQuad;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  bool nested = false;
  bool hasLink = false;
  Handle<GameObject> link;
  bool hasTarget = false;
  Handle<Object> target;
  std::string id;
  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

  double position = 0;
  double delayElapsed = 0;
  bool started = false;
  bool killed = false;
  std::shared_ptr<TweenStatus> status;

  int CurrentLoop() const { return loop_; }

  // Captures start values the first time the playhead reaches this tween.
  virtual void Startup() {}
  // Shows time `local` of the current loop's own timeline (yoyo direction already applied).
  // `fromLoopStart` is true on the first render of a forward pass, so callbacks at 0 fire too.
  virtual void Render(double local, bool callbacks, bool fromLoopStart) = 0;
  // An incremental loop boundary: +1 moving forward into the next loop, -1 moving back out of it.
  virtual void ShiftLoop(int /*direction*/) {}
  // Back to the start of the timeline without callbacks, before a restart loop replays it.
  virtual void Rewind() {}
  virtual void OnKilled(bool /*callbacks*/) {}

 private:
  void RenderLoop(double local, bool callbacks, bool fromLoopStart);
  void Finish(bool callbacks);
  void Fire(const Callback& callback, bool callbacks);

  int loop_ = 0;  // index of the loop the playhead is in
};

}  // namespace engine

#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

class Routine;
class RoutineOwner;
class Wait;

using RoutineId = uint64_t;

// Runs the routines that their owners (components) start. The frame loop calls the Resume functions at
// their phases; the scene core stops a component's routines when its object is deactivated or it is
// destroyed.
// A routine stopped while it runs (by itself or by its owner's end) is destroyed at its next wait.
class RoutineScheduler {
 public:
  // Runs the routine at once up to its first wait; returns 0 when it could not start (owner absent or
  // inactive) or finished without waiting.
  static RoutineId Start(RoutineOwner& owner, Routine routine);
  static void Stop(RoutineId id);
  static void StopAll(const RoutineOwner* owner);
  // Stops `id` only if `owner` started it.
  static void StopOwned(const RoutineOwner& owner, RoutineId id);
  static bool IsRunning(RoutineId id);
  static size_t RunningCount();

  static void ResumeAfterFixedStep();
  static void ResumeAfterUpdate();
  static void ResumeAtEndOfFrame();
  static void Reset();

 private:
  friend class Wait;
  friend class Routine;

  // The running routine's `leaf` frame suspends on `wait`.
  static void SuspendCurrent(std::coroutine_handle<> leaf, const Wait& wait);
  // The running routine threw; it ends once control is back in the scheduler.
  static void FailCurrent(std::exception_ptr error);
};

}  // namespace engine

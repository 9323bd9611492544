#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

class Component;
class Routine;

using RoutineId = uint64_t;

// Runs the routines that components own. The frame loop calls the Resume functions at their phases;
// the scene core stops a component's routines when its object is deactivated or it is destroyed.
class RoutineScheduler {
 public:
  // Runs the routine at once up to its first wait; returns 0 when it could not start (owner absent or
  // inactive) or finished without waiting.
  static RoutineId Start(Component& owner, Routine routine);
  static void Stop(RoutineId id);
  static void StopAll(const Component* owner);
  static bool IsRunning(RoutineId id);
  static size_t RunningCount();

  static void ResumeAfterFixedStep();
  static void ResumeAfterUpdate();
  static void ResumeAtEndOfFrame();
  static void Reset();
};

}  // namespace engine

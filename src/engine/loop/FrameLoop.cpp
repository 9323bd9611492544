/*
 * Runs each frame's phases in a fixed order, from input through fixed steps, update, tweens and
 * late update to rendering and end-of-frame work. The input, physics and render steps are optional
 * callbacks in shared static state, so they stay set until they are replaced or ResetAll clears
 * them.
 */
#include "engine/loop/FrameLoop.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

struct Steps {
  FrameLoop::Step physics, render, input;
};

Steps& S() {
  static Steps steps;
  return steps;
}

}  // namespace

void FrameLoop::SetPhysicsStep(Step step) { S().physics = std::move(step); }
void FrameLoop::SetRenderStep(Step step) { S().render = std::move(step); }
void FrameLoop::SetInputStep(Step step) { S().input = std::move(step); }

void FrameLoop::RunFrame(double unscaledDelta) {
  if (S().input) S().input();
  Time::BeginFrame(unscaledDelta);

  while (Time::NextFixedStep()) {
    Lifecycle::RunPendingStarts();
    Lifecycle::RunFixedUpdate();
    if (S().physics) S().physics();
    RoutineScheduler::ResumeAfterFixedStep();
  }
  Time::EndFixedSteps();

  // Needed here as well as in the loop above, which runs zero times when no fixed step is due.
  Lifecycle::RunPendingStarts();
  Lifecycle::RunUpdate();
  RoutineScheduler::ResumeAfterUpdate();
  TweenManager::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
  Lifecycle::RunLateUpdate();
  if (S().render) S().render();
  RoutineScheduler::ResumeAtEndOfFrame();
  SceneManager::ProcessEndOfFrame();
}

void FrameLoop::Advance(double seconds, double frameLength) {
  // Whole frames first, then one short frame for the rest, so the total is exact.
  const double eps = 1e-9;
  while (seconds > eps) {
    // With 0.05 s and a frame length of 0.02 the frames are 0.02, 0.02 and 0.01. The tolerance
    // absorbs subtraction error. frameLength must be positive, because a zero length would never
    // reduce seconds.
    const double dt = seconds >= frameLength - eps ? frameLength : seconds;
    RunFrame(dt);
    seconds -= dt;
  }
}

void FrameLoop::ResetAll() {
  SceneManager::Reset();
  RoutineScheduler::Reset();
  TweenManager::Reset();
  Time::Reset();
  // Dropping the callbacks also releases what they captured; later frames run without input,
  // physics and rendering until the steps are set again.
  S() = Steps{};
}

}  // namespace engine

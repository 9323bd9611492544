/*
 * Keeps frame timing in one static state shared by the readers and the frame loop. BeginFrame
 * moves scaled and unscaled time on, then repeated NextFixedStep calls let fixed time catch up in
 * equal steps. During a step, DeltaTime and TimeSinceStartup answer with fixed values. Nothing
 * here locks, so calls must not overlap across threads.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
  double time = 0, unscaledTime = 0, fixedTime = 0;
  double deltaTime = 0, unscaledDeltaTime = 0;
  double fixedDeltaTime = Time::DefaultFixedDeltaTime;
  double maximumDeltaTime = Time::DefaultMaximumDeltaTime;
  float timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

TimeState& S() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::DeltaTime() { return static_cast<float>(S().inFixedStep ? S().fixedDeltaTime : S().deltaTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
float Time::FixedDeltaTime() { return static_cast<float>(S().fixedDeltaTime); }
float Time::TimeScale() { return S().timeScale; }
double Time::TimeSinceStartup() { return S().inFixedStep ? S().fixedTime : S().time; }
double Time::UnscaledTime() { return S().unscaledTime; }
double Time::FixedTime() { return S().fixedTime; }
double Time::RealtimeSinceStartup() { return S().unscaledTime; }
int64_t Time::FrameCount() { return S().frameCount; }
bool Time::InFixedStep() { return S().inFixedStep; }

void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
// The lower bound matters: with a step of zero, fixed time would never catch up and NextFixedStep
// would keep returning true.
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = std::max(0.0001f, seconds); }
void Time::SetMaximumDeltaTime(float seconds) { S().maximumDeltaTime = std::max(0.0001f, seconds); }
float Time::MaximumDeltaTime() { return static_cast<float>(S().maximumDeltaTime); }

void Time::BeginFrame(double unscaledDelta) {
  TimeState& s = S();
  unscaledDelta = std::max(0.0, unscaledDelta);
  s.unscaledDeltaTime = unscaledDelta;
  // Unscaled time takes the whole delta; only scaled time is capped. After a 2-second stall at
  // scale 1 and default settings, scaled time moves by a third of a second, about 16 fixed steps.
  s.unscaledTime += unscaledDelta;
  // A long stall (a breakpoint, a slow load) must not become one giant physics leap.
  s.deltaTime = std::min(unscaledDelta, s.maximumDeltaTime) * s.timeScale;
  s.time += s.deltaTime;
  ++s.frameCount;
}

bool Time::NextFixedStep() {
  TimeState& s = S();
  // A small tolerance keeps 0.02-second frames from losing a step to rounding.
  if (s.fixedTime + s.fixedDeltaTime > s.time + 1e-9) {
    s.inFixedStep = false;
    return false;
  }
  s.fixedTime += s.fixedDeltaTime;
  s.inFixedStep = true;
  return true;
}

// Needed when the loop stops before NextFixedStep has returned false; otherwise readers would stay
// on fixed values.
void Time::EndFixedSteps() { S().inFixedStep = false; }

void Time::Reset() { S() = TimeState{}; }

}  // namespace engine

#pragma once
#include <cstdint>

namespace engine {

// Frame timing as the game reads it. Scaled time follows `timeScale`; unscaled time does not. Inside a
// fixed step, `DeltaTime()` is the fixed step and `TimeSinceLevelLoad`-style reads use fixed time, as
// physics code expects. Only the frame loop advances it.
class Time {
 public:
  static constexpr double DefaultFixedDeltaTime = 0.02;
  static constexpr double DefaultMaximumDeltaTime = 1.0 / 3.0;

  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static double TimeSinceStartup();   // scaled
  static double UnscaledTime();
  static double FixedTime();
  static double RealtimeSinceStartup();
  static int64_t FrameCount();
  static bool InFixedStep();

  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float seconds);
  static void SetMaximumDeltaTime(float seconds);
  static float MaximumDeltaTime();

  // Loop side: start a frame whose real length was `unscaledDelta` seconds.
  static void BeginFrame(double unscaledDelta);
  // Loop side: true while another fixed step is due; moves fixed time one step on.
  static bool NextFixedStep();
  static void EndFixedSteps();
  static void Reset();
};

}  // namespace engine

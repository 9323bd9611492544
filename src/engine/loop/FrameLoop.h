#pragma once
#include <functional>
#include <vector>

namespace engine {

// Runs one frame in the order engine/core/Lifecycle.h documents. The platform loop (window or
// headless) feeds it the real length of each frame; physics and rendering plug in as steps.
class FrameLoop {
 public:
  using Step = std::function<void()>;

  // Physics runs here once per fixed step, after FixedUpdate and before fixed-step routines.
  static void SetPhysicsStep(Step step);
  static void SetRenderStep(Step step);
  // Runs before anything else in the frame: the platform fills the input state here.
  static void SetInputStep(Step step);

  static void RunFrame(double unscaledDelta);
  // Advances by whole frames of `frameLength` until `seconds` have passed (the last frame may be
  // shorter), so a test can move exactly 1.3 s on.
  static void Advance(double seconds, double frameLength = 1.0 / 60.0);

  // Clears every scene, routine, tween, timer and step: a clean engine for the next test.
  static void ResetAll();
};

}  // namespace engine

#pragma once
#include <cstddef>

namespace engine {

// Owns every running tween and delayed call; the frame loop advances them once per frame.
class TweenManager {
 public:
  // Moves scaled tweens by the frame's scaled time and unscaled ones by its real time.
  static void Update(float scaledDelta, float unscaledDelta);
  static size_t ActiveCount();
  static void KillAll();
  static void Reset();
};

}  // namespace engine

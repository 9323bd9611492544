#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Fades a canvas group's alpha to 1 or 0 on real time, so fades run on while the game is paused. A
// new fade replaces the running one without calling its callback; so does StopFade.
class CanvasGroupFader : public engine::Component {
 public:
  engine::Handle<engine::CanvasGroup> canvasGroup;
  engine::RoutineId currentFadeRoutine = 0;

  void FadeIn(float fadeDuration, std::function<void()> onComplete);
  void FadeOut(float fadeDuration, std::function<void()> onComplete);
  void StopFade();
  bool IsFading() const { return currentFadeRoutine != 0; }

 private:
  void StartFade(float endAlpha, float duration, std::function<void()> onComplete);
  engine::Routine Fade(float endAlpha, float duration, std::function<void()> onComplete);
  void Finish(float endAlpha, std::function<void()> onComplete);
};

}  // namespace game

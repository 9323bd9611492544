#include "game/ui/CanvasGroupFader.h"

#include <algorithm>
#include <utility>

#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Assert.h"

namespace game {

void CanvasGroupFader::FadeIn(float fadeDuration, std::function<void()> onComplete) {
  StartFade(1, fadeDuration, std::move(onComplete));
}

void CanvasGroupFader::FadeOut(float fadeDuration, std::function<void()> onComplete) {
  StartFade(0, fadeDuration, std::move(onComplete));
}

void CanvasGroupFader::StopFade() {
  if (currentFadeRoutine != 0) StopCoroutine(currentFadeRoutine);
  currentFadeRoutine = 0;
}

void CanvasGroupFader::StartFade(float endAlpha, float duration, std::function<void()> onComplete) {
  PD_ASSERT(canvasGroup);
  StopFade();
  // A routine that never waits gets no id, so the id is only kept while the fade is still running.
  const engine::RoutineId id = StartCoroutine(Fade(endAlpha, duration, std::move(onComplete)));
  if (engine::RoutineScheduler::IsRunning(id)) currentFadeRoutine = id;
}

// The completion lives in the routine, so a fade that is replaced or stopped takes it along uncalled.
engine::Routine CanvasGroupFader::Fade(float endAlpha, float duration, std::function<void()> onComplete) {
  const float startAlpha = canvasGroup->alpha;
  const double began = engine::Time::UnscaledTime();
  for (;;) {
    const double elapsed = engine::Time::UnscaledTime() - began;
    if (elapsed >= duration) break;
    canvasGroup->alpha = startAlpha + std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f) * (endAlpha - startAlpha);
    co_await engine::NextFrame();
  }
  Finish(endAlpha, std::move(onComplete));
}

void CanvasGroupFader::Finish(float endAlpha, std::function<void()> onComplete) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = endAlpha;
  currentFadeRoutine = 0;
  if (onComplete) onComplete();
}

}  // namespace game

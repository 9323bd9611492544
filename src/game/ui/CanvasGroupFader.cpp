#include "game/ui/CanvasGroupFader.h"

#include <algorithm>
#include <utility>

#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Assert.h"

namespace game {

void CanvasGroupFader::FadeIn(float fadeDuration, std::function<void()> onComplete) {
  onFadeInComplete_ = std::move(onComplete);
  StartFade(1, fadeDuration);
}

void CanvasGroupFader::FadeOut(float fadeDuration, std::function<void()> onComplete) {
  onFadeOutComplete_ = std::move(onComplete);
  StartFade(0, fadeDuration);
}

void CanvasGroupFader::StopFade() {
  if (currentFadeRoutine != 0) StopCoroutine(currentFadeRoutine);
  currentFadeRoutine = 0;
}

void CanvasGroupFader::StartFade(float endAlpha, float duration) {
  PD_ASSERT(canvasGroup);
  StopFade();
  // A routine that never waits gets no id, so the id is only kept while the fade is still running.
  const engine::RoutineId id = StartCoroutine(Fade(endAlpha, duration));
  if (engine::RoutineScheduler::IsRunning(id)) currentFadeRoutine = id;
}

engine::Routine CanvasGroupFader::Fade(float endAlpha, float duration) {
  const float startAlpha = canvasGroup->alpha;
  const double began = engine::Time::UnscaledTime();
  for (;;) {
    const double elapsed = engine::Time::UnscaledTime() - began;
    if (elapsed >= duration) break;
    canvasGroup->alpha = startAlpha + std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f) * (endAlpha - startAlpha);
    co_await engine::NextFrame();
  }
  Finish(endAlpha);
}

void CanvasGroupFader::Finish(float endAlpha) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = endAlpha;
  currentFadeRoutine = 0;
  // Copied first: the callback may start the next fade, which replaces the stored one.
  const std::function<void()> callback = endAlpha >= 1 ? onFadeInComplete_ : onFadeOutComplete_;
  if (callback) callback();
}

}  // namespace game

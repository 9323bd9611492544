/*
 * Sizes a rect once to the banner's height plus Margin, turning screen pixels into canvas units on
 * the way.
 */
#include "game/ui/MyBannerPlaceHolder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdMediationManager.h"

namespace game {

void MyBannerPlaceHolder::Awake() { Fit(); }

void MyBannerPlaceHolder::Fit() {
  engine::RectTransform* rect = gameObject()->GetComponent<engine::RectTransform>();
  // Awake and an earlier caller may both come here; the first call that finds a rect does the
  // work, and one without a rect leaves fitted_ unset for a later try.
  if (!rect || fitted_) return;
  fitted_ = true;
  // The banner is measured in screen pixels; this screen lays out in canvas units.
  const engine::Canvas* canvas = engine::Canvas::Of(*gameObject());
  const float scale = canvas ? canvas->ScaleFactor() : 1;
  // A banner of 100 pixels at scale 2 takes 50 units, so the rect becomes 100 high with the
  // margin.
  const float banner = scale > 0 ? AdMediationManager::GetBannerHeight() / scale : 0;
  rect->sizeDelta.y = banner + Margin;
}

float MyBannerPlaceHolder::Height() const {
  const engine::RectTransform* rect = gameObject()->GetComponent<engine::RectTransform>();
  return rect ? rect->Size().y : 0;
}

}  // namespace game

/*
 * Colours an image from the running time since startup, so images with the same blinkTime glow in
 * step; disabling it puts the begin colour back.
 */
#include "game/ui/LerpColorImage.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace game {

float LerpColorImage::BlendAt(double time) const {
  // A zero blinkTime would make fmod return NaN, so zero or less holds the begin colour.
  if (blinkTime <= 0) return 0;
  // With blinkTime 1, time 2.25 gives x = 0.25 and a blend of 1 - 0.75 = 0.25.
  const double x = std::fmod(time, 2.0 * blinkTime);
  return std::clamp(static_cast<float>(blinkTime - std::fabs(x - blinkTime)), 0.0f, 1.0f);
}

void LerpColorImage::Update() {
  if (engine::Image* target = image.Get()) {
    target->color = engine::Color::Lerp(lerpedColorBegin, lerpedColorEnd, BlendAt(engine::Time::TimeSinceStartup()));
  }
}

void LerpColorImage::OnDisable() {
  if (engine::Image* target = image.Get()) target->color = lerpedColorBegin;
}

}  // namespace game

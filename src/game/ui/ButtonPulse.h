#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// Draws the eye to a button: a while after it shows, it breathes in and out. Real time, so it keeps
// going under a paused game.
class ButtonPulse : public engine::Component {
 public:
  static constexpr float StartDelaySeconds = 1.5f;

  float endValue = 0.95f;
  float duration = 0.35f;
  int loop = -1;  // -1 for ever

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Kill();

  engine::Tween delay_;
  engine::Tween pulse_;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"

namespace game {

// Knocks when a plate hits something hard enough, once the board has settled after the start.
class PlateHitSoundPlayer : public engine::Component {
 public:
  // Relative speed above which a hit is heard.
  float magnitudeToPlaySound = 2.5f;
  // Game time the plate started at; -1 before.
  double startTime = -1;

 protected:
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game

#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// A fan on a plate's edge. It blows along its right axis as it was placed, and keeps pointing that
// way while its plate swings, so the air it shows is the way its plate is pushed. The push itself is
// the holder's.
class Fan : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> sprite;  // the housing
  engine::Handle<engine::Transform> blades;       // turn while it blows
  engine::Handle<engine::ParticleSystem> airflow;  // streaks drifting the way it pushes
  float bladeDegreesPerSecond = 720;

  // Takes the fan's present world rotation as the way it blows.
  void Aim();
  // Unit length, in world space.
  engine::Vec2 PushDirection() const;
  float aimDegrees() const { return aimDegrees_; }
  // The housing on `order`, the blades just above it.
  void SetSorting(const std::string& layer, int order);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool aimed_ = false;
  float aimDegrees_ = 0;
};

}  // namespace game

#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"

namespace game {

// One flying piece of wood, taken from the wood flight's pool: it flies out to a stop beside the
// table, hovers, steps back a little and shoots to the wood counter, then calls back.
class WoodFly : public engine::Component {
 public:
  // Units per second of the way out and the step back, and of the last leg.
  static constexpr float speedToTempTime = 10.0f;
  static constexpr float speedToFinalTime = 30.0f;
  // The hover at the first stop, and the range of the step back away from the counter.
  static constexpr float HoverTime = 0.3f;
  static constexpr float StepBackMin = 1.0f;
  static constexpr float StepBackMax = 1.5f;

  engine::Vec2 tempPosition;       // the first stop
  engine::Vec2 finalPosition;      // the counter, in the world

  // Starts a fresh flight from where the piece is now; a flight already running is dropped without
  // its callback. The flight runs on scaled time and dies with the piece.
  void FlyTo(engine::Vec2 tempPosition, engine::Vec3 iconWoodWorldPosition, std::function<void()> callback);
  bool IsFlying() const { return flight_.IsActive(); }

 private:
  void StartFlight(std::function<void()> onArrived);

  engine::Sequence flight_;
};

}  // namespace game

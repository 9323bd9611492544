#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Fan;

// All fans of one plate: one push each physics step, at the fans' centre, for as long as the plate's
// body lives (falling included).
class FanHolder : public engine::Component {
 public:
  static constexpr float AngularDrag = 0.25f;
  // The push per step is `force` times the step's length times this.
  static constexpr float StepFactor = 1.5f;

  engine::Handle<engine::Rigidbody2D> target;
  std::vector<engine::Handle<Fan>> fans;
  // The whole holder's push, in a fan's own frame: x is the way a fan blows (its right axis). Fans
  // aimed different ways share it by the mean of their directions.
  engine::Vec2 force{0, 0};

  // Finds the body when none is set and calms the plate's spin.
  void Init();
  // The force of one step and where it acts; false, with nothing written, when there is no target or
  // no fan.
  bool StepPush(float step, engine::Vec2& push, engine::Vec2& at) const;

 protected:
  void Start() override { Init(); }
  void FixedUpdate() override;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"

namespace game {

// Puts its object back on `localPosition` every `delayIter` seconds when something moved it. An
// interface node's place is its anchored position, so there x and y are that.
class FixedLocalPosition : public engine::Component {
 public:
  engine::Vec3 localPosition;
  float delayIter = 0.5f;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Hold();
};

}  // namespace game

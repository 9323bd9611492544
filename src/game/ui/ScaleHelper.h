#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// Breathes its object between two scales: after `startDelay`, to `scaleTo` and back to `scaleFrom`,
// each move over `duration` and held `delayWhenReach`, for as long as it lives (game time).
class ScaleHelper : public engine::Component {
 public:
  float startDelay = 0;
  float duration = 0.6f;
  float delayWhenReach = 0.2f;
  engine::Vec3 scaleFrom{1, 1, 1};
  engine::Vec3 scaleTo{1.05f, 1.05f, 1};
  engine::Ease curve = engine::Ease::InOutQuad;

  void BindCurrentScale();
  void Stop();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Breathe();
  void ScaleTo(engine::Vec3 to);

  engine::RoutineId routine_ = 0;
  engine::Tween move_;
};

}  // namespace game

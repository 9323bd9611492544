#include "game/effects/WoodFly.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"

namespace game {

void WoodFly::FlyTo(engine::Vec2 temp, engine::Vec3 iconWoodWorldPosition, std::function<void()> onArrived) {
  flight_.Kill();
  tempPosition = temp;
  finalPosition = iconWoodWorldPosition.xy();
  StartFlight(std::move(onArrived));
}

void WoodFly::StartFlight(std::function<void()> onArrived) {
  engine::Transform* t = transform();
  const engine::Vec3 temp(tempPosition, 0);
  const float toTempTime = engine::Vec3::Distance(t->position(), temp) / speedToTempTime;

  // The first leg ends exactly on the stop, so the step back can be planned from there now.
  const engine::Vec2 towardCounter = (finalPosition - tempPosition).Normalized();
  const float stepBack = engine::Random::Range(StepBackMin, StepBackMax);
  const engine::Vec3 back = temp - engine::Vec3(towardCounter * stepBack, 0);
  const float backTime = stepBack / speedToTempTime;

  const engine::Vec3 counter(finalPosition, 0);
  const float toCounterTime = engine::Vec3::Distance(back, counter) / speedToFinalTime;

  flight_ = engine::Tweens::Sequence()
                .Append(engine::Tweens::DoMove(t, temp, toTempTime).SetEase(engine::Ease::InOutQuad))
                .AppendInterval(HoverTime)
                .Append(engine::Tweens::DoMove(t, back, backTime).SetEase(engine::Ease::InOutQuad))
                .Append(engine::Tweens::DoMove(t, counter, toCounterTime).SetEase(engine::Ease::InOutQuad))
                .SetLink(gameObject())
                // The completion travels with the flight: a flight dropped for a new one takes it along.
                .OnComplete([self = engine::Handle<WoodFly>(this), arrived = std::move(onArrived)] {
                  if (!self || !arrived) return;
                  // A copy: the callback may hand this piece back to its pool, whose next flight replaces
                  // this one, and this lambda with it.
                  const std::function<void()> call = arrived;
                  call();
                });
}

}  // namespace game

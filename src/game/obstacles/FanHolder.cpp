/*
 * Turns a group of fans into one push on a body each fixed step. StepPush averages the fans'
 * positions and turned forces, and FixedUpdate applies the result at that average point, so an
 * off-centre group also turns the body.
 */
#include "game/obstacles/FanHolder.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/obstacles/Fan.h"

namespace game {

void FanHolder::Init() {
  if (!target) target = GetComponentInParent<engine::Rigidbody2D>();
  bool anyFan = false;
  for (const auto& fan : fans) anyFan = anyFan || fan;
  // The body's angular drag is replaced only when at least one fan exists to push it.
  if (anyFan && target) target->SetAngularDrag(AngularDrag);
}

bool FanHolder::StepPush(float step, engine::Vec2& push, engine::Vec2& at) const {
  if (!target) return false;
  engine::Vec2 centre{0, 0}, direction{0, 0};
  int count = 0;
  for (const auto& handle : fans) {
    const Fan* fan = handle.Get();
    if (!fan) continue;
    centre += fan->transform()->position().xy();
    // For a fan facing up, d is (0, 1), and a force of (2, 0) becomes (0, 2).
    const engine::Vec2 d = fan->PushDirection();
    // The template's force turned into the fan's frame: x along d, y across it.
    direction += engine::Vec2{d.x * force.x - d.y * force.y, d.y * force.x + d.x * force.y};
    ++count;
  }
  if (count == 0) return false;
  const float n = static_cast<float>(count);
  at = centre / n;
  // Being an average, two fans aimed alike push as hard as one, and opposite ones cancel out.
  push = direction / n * (step * StepFactor);
  return true;
}

void FanHolder::FixedUpdate() {
  engine::Vec2 push, at;
  if (StepPush(engine::Time::FixedDeltaTime(), push, at)) target->AddForceAtPosition(push, at);
}

}  // namespace game

/*
 * Steps the object towards a target once a frame in a coroutine whose id is kept in `move_`, 0
 * meaning no move. Starting a move stops the previous one first, so two moves of one mover do not
 * fight over the position.
 */
#include "game/obstacles/FollowMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

namespace game {

engine::Wait FollowMover::MoveToTarget(engine::Transform* target, float moveSpeed, bool rotateLookAt) {
  KillMove();
  engine::Handle<engine::GameObject> goal(target ? target->gameObject() : nullptr);
  move_ = StartCoroutine(MoveRoutine(goal, moveSpeed, rotateLookAt));
  // The wait holds this move's own id, not `move_`, so whoever awaits a move that is then replaced
  // does not wait for its successor too.
  const engine::RoutineId id = move_;
  return engine::While([id] { return id != 0 && engine::RoutineScheduler::IsRunning(id); });
}

void FollowMover::KillMove() {
  if (move_ != 0) StopCoroutine(move_);
  move_ = 0;
}

bool FollowMover::IsMoving() const { return move_ != 0 && engine::RoutineScheduler::IsRunning(move_); }

engine::Routine FollowMover::MoveRoutine(engine::Handle<engine::GameObject> target, float moveSpeed,
                                        bool rotateLookAt) {
  constexpr float closeSquared = CloseEnough * CloseEnough;
  // A target destroyed during the move empties the handle, and the move ends where it stands.
  while (target) {
    const engine::Vec3 from = transform()->position();
    const engine::Vec3 offset = target->transform()->position() - from;
    const float distance = offset.Length();
    // An offset of no length has no direction; zero here avoids dividing by it.
    const engine::Vec3 direction = distance < 1e-5f ? engine::Vec3{} : offset / distance;
    if (rotateLookAt && distance >= 1e-5f) {
      transform()->SetRotation(std::atan2(direction.y, direction.x) * engine::math::Rad2Deg);
    }
    // A step never carries the mover past its target, so a fast mover or a long frame cannot swing
    // round it for ever.
    const float step = std::min(moveSpeed * engine::Time::DeltaTime(), distance);
    transform()->SetPosition(from + direction * step);
    const engine::Vec3 left = target->transform()->position() - transform()->position();
    // Only x and y are compared, so a difference in depth alone cannot keep the move going.
    if (left.x * left.x + left.y * left.y < closeSquared) break;
    co_await engine::NextFrame();
  }
  move_ = 0;
}

}  // namespace game

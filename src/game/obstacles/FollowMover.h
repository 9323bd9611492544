#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"

namespace engine {
class Transform;
}

namespace game {

// Moves its object towards a target at a steady speed, one frame at a time, until it is close
// enough; the object is not snapped onto the target at the end.
class FollowMover : public engine::Component {
 public:
  // Within this distance of the target (in the board's plane) the move is over.
  static constexpr float CloseEnough = 0.5f;

  // Stops the previous move and starts a new one; `co_await mover->MoveToTarget(...)` waits for it.
  engine::Wait MoveToTarget(engine::Transform* target, float moveSpeed, bool rotateLookAt);
  void KillMove();
  bool IsMoving() const;

 private:
  engine::Routine MoveRoutine(engine::Handle<engine::GameObject> target, float moveSpeed, bool rotateLookAt);
  engine::RoutineId move_ = 0;
};

}  // namespace game

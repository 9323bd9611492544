#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/obstacles/Obstacle.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class ParticleSystem;
class SortingGroup;
}  // namespace engine

namespace game {

class FollowMover;
class GetTriggeringOld;
class NailHole;
class SlicePlate;

// A blade resting over one hole of the board. While a nail sits in that hole (or something covers
// the blade) it waits; once the hole is free it flies to the start of its plate's cut line, runs
// along it, and the plate falls apart into its two pieces. Then the saw is gone.
class SawObstacle : public Obstacle {
 public:
  // Animation states: resting, and running along the cut.
  static constexpr const char* IdleState = "Idle";
  static constexpr const char* SawingState = "Sawing";
  // The hole must stay free this long (and the saw must have warmed up as long) before it flies.
  static constexpr float WarmUpSeconds = 0.15f;
  static constexpr float TriggerSeconds = 0.15f;
  // In front of plates and nails while flying and cutting.
  static constexpr float zWhileFly = -3.0f;

  std::vector<engine::Handle<SlicePlate>> slicePlates;  // cut in order
  engine::Handle<engine::SortingGroup> sortingGroup;
  engine::Handle<engine::GameObject> mask;   // shown only while sawing
  engine::Handle<engine::GameObject> blade;  // turns with the animation
  engine::Handle<engine::ParticleSystem> sparklePs;
  engine::Handle<GetTriggeringOld> getTriggeringPlate;
  engine::Handle<FollowMover> followMover;
  engine::Handle<engine::AudioSource> sawSfx;
  engine::Handle<engine::CircleCollider2D> sawCollider;  // on the obstacle layer
  float flySpeed = 12;  // units a second to the cut's start
  float sawSpeed = 4;   // units a second along the cut
  // Degrees a second the blade turns in each animation state.
  float idleSpinSpeed = 20;
  float sawingSpinSpeed = 900;

  engine::Handle<NailHole> nailHoleToCheck;  // found when the level is built

  void Active() override;
  // The hole under the saw: the last hole whose circle meets the saw's collider.
  void OnGenLevel() override;
  // With no delay at once; otherwise after `delay` real seconds, unless the saw is gone by then.
  void SetIsDesigning(bool b, float delay);
  bool isDesigning() const { return isDesigning_; }
  void ResetTimeCounter();
  bool CanActive();
  void SetActivated(bool b) { activated = b; }
  // Back at rest, armed again: the undo of a cut.
  void OnUndo();
  // A developer trigger.
  void Test();

  const std::string& animationState() const { return animationState_; }
  void SetAnimationState(const std::string& state) { animationState_ = state; }
  int cutsDone() const { return cutsDone_; }

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Routine SawRoutine();
  engine::Routine DesigningLater(bool b, float delay);
  void SetSortingLayer(const std::string& layer);
  void StopSawing();

  bool canUpdate_ = false;
  float waitTimeCounter_ = 0;
  float waitTimeActiveCounter_ = 0;
  bool triggerActive_ = false;
  bool isDesigning_ = false;
  std::string animationState_ = IdleState;
  engine::RoutineId sawRoutine_ = 0;
  engine::RoutineId designingRoutine_ = 0;
  int cutsDone_ = 0;
};

}  // namespace game

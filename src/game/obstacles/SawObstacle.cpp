/*
 * Waits for its hole to come free, then takes the blade along the cut line of one plate after
 * another and tells each to come apart. Update runs the timers and calls Active, which starts
 * SawRoutine; that hands the movement to `followMover` and waits for each leg. `activated` keeps
 * Update idle from then on, until OnUndo stops the routine and the mover and clears it. OnGenLevel
 * must run after the holes exist, or no nail can hold the saw back.
 */
#include "game/obstacles/SawObstacle.h"

#include <array>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "game/board/GetTriggeringOld.h"
#include "game/board/NailHole.h"
#include "game/common/GameConstant.h"
#include "game/effects/SoundController.h"
#include "game/obstacles/FollowMover.h"
#include "game/obstacles/SlicePlate.h"

namespace game {

namespace {
constexpr std::string_view RestingLayer = "NailHole";
constexpr std::string_view MovingLayer = "Nail";
}  // namespace

void SawObstacle::SetSortingLayer(const std::string& layer) {
  if (sortingGroup) sortingGroup->sortingLayerName = layer;
}

void SawObstacle::OnGenLevel() {
  const engine::LayerMask obstacles = engine::PhysicsLayers::GetMask(GameConstant::ObstacleLayerName);
  for (NailHole* hole : engine::SceneManager::FindObjectsOfType<NailHole>(false)) {
    const float size = hole->transform()->localScale().x;
    std::array<engine::RaycastHit2D, 16> hits{};
    const int count = engine::Physics2D::CircleCast(hole->transform()->position().xy(), 0.5f * size, {}, size,
                                                    obstacles, hits);
    for (int i = 0; i < count; ++i) {
      // The second test keeps an unset `sawCollider` from matching a hit that has no collider.
      if (hits[static_cast<size_t>(i)].collider == sawCollider.Get() && sawCollider) nailHoleToCheck = hole;
    }
  }
}

void SawObstacle::SetIsDesigning(bool b, float delay) {
  // A newer call, even one without delay, cancels the pending change, so an old value cannot
  // arrive late and overwrite it.
  if (designingRoutine_ != 0) StopCoroutine(designingRoutine_);
  designingRoutine_ = 0;
  if (delay <= 0) {
    isDesigning_ = b;
    return;
  }
  designingRoutine_ = StartCoroutine(DesigningLater(b, delay));
}

engine::Routine SawObstacle::DesigningLater(bool b, float delay) {
  co_await engine::RealSeconds(delay);
  isDesigning_ = b;
  designingRoutine_ = 0;
}

// Restarts the warm-up only; the trigger timer and its latch keep their values.
void SawObstacle::ResetTimeCounter() {
  waitTimeCounter_ = 0;
  canUpdate_ = false;
}

// A hole or cover that is not set does not hold the saw back.
bool SawObstacle::CanActive() {
  if (NailHole* hole = nailHoleToCheck.Get(); hole && hole->IsHasNailNow()) return false;
  if (const GetTriggeringOld* cover = getTriggeringPlate.Get(); cover && cover->colliderCount() >= 1) return false;
  return true;
}

// The trigger timer and latch are kept for the saw's life: once its hole has been free for the
// trigger time, the saw flies on the first warmed-up frame the hole is free again.
void SawObstacle::Update() {
  if (isDesigning_ || activated) return;
  const float dt = engine::Time::DeltaTime();
  if (!canUpdate_) {
    waitTimeCounter_ += dt;
    // The frame that passes the warm-up time goes straight on to the trigger check below.
    if (waitTimeCounter_ <= WarmUpSeconds) return;
    canUpdate_ = true;
  }
  if (CanActive()) {
    // From the first free frame on, the trigger time runs even while the hole is taken again, but
    // the flight itself needs a free hole. With frames of 0.1 s the timer reads 0.1, then 0.2,
    // which is past 0.15, so the saw flies on the second.
    triggerActive_ = true;
  } else if (!triggerActive_) {
    return;
  }
  waitTimeActiveCounter_ += dt;
  if (waitTimeActiveCounter_ > TriggerSeconds && CanActive()) Active();
}

void SawObstacle::LateUpdate() {
  engine::Transform* spin = blade ? blade->transform() : nullptr;
  if (!spin) return;
  // Compares the text of the state; a state other than `SawingState` turns at the idle speed.
  const float speed = animationState_ == SawingState ? sawingSpinSpeed : idleSpinSpeed;
  // Teeth lead the cut: the blade turns against its travel.
  spin->SetLocalRotation(spin->localRotation() - speed * engine::Time::DeltaTime());
}

void SawObstacle::Active() {
  if (activated) return;
  activated = true;
  engine::Vec3 at = transform()->position();
  at.z = zWhileFly;
  transform()->SetPosition(at);
  SetSortingLayer(std::string(MovingLayer));
  if (sawRoutine_ != 0) StopCoroutine(sawRoutine_);
  sawRoutine_ = StartCoroutine(SawRoutine());
}

void SawObstacle::Test() {
  activated = false;
  Active();
}

// Runs before and after each cut and on undo, so it has to work from whatever point the saw had
// reached.
void SawObstacle::StopSawing() {
  if (sawSfx) sawSfx->Stop();
  if (sparklePs) sparklePs->Stop();
  if (mask) mask->SetActive(false);
  SetAnimationState(IdleState);
}

engine::Routine SawObstacle::SawRoutine() {
  for (const auto& handle : slicePlates) {
    SlicePlate* plate = handle.Get();
    // A plate that is gone or lacks an end of its cut line is passed over, and the saw goes on to
    // the next.
    if (!plate || !plate->startPoint || !plate->endPoint) continue;
    StopSawing();
    // The mover heads for its target in depth as well, so the ends of the line are brought to the
    // flying depth; otherwise the blade would sink towards the plate on its way.
    for (engine::GameObject* point : {plate->startPoint.Get(), plate->endPoint.Get()}) {
      engine::Vec3 p = point->transform()->position();
      p.z = zWhileFly;
      point->transform()->SetPosition(p);
    }
    if (followMover) co_await followMover->MoveToTarget(plate->startPoint->transform(), flySpeed, false);

    SoundController* sound = SoundController::Instance();
    if (sawSfx && sound && sound->isSFXOn()) sawSfx->Play();
    if (mask) mask->SetActive(true);
    SetAnimationState(SawingState);
    if (sparklePs) sparklePs->Play();
    // Only this leg turns the saw to face its travel; the flight to the start keeps the angle it
    // had.
    if (followMover) co_await followMover->MoveToTarget(plate->endPoint->transform(), sawSpeed, true);

    StopSawing();
    // The plate may have gone while the saw ran (a booster took it); then there is nothing to cut.
    if (handle && plate->gameObject()->activeInHierarchy()) {
      ++cutsDone_;
      plate->OnCut();
    }
  }
  sawRoutine_ = 0;
  // Switched off, not destroyed, so an undo can bring the saw back; `activated` stays true until
  // then.
  gameObject()->SetActive(false);
}

void SawObstacle::OnUndo() {
  if (sawRoutine_ != 0) StopCoroutine(sawRoutine_);
  sawRoutine_ = 0;
  StopSawing();
  // The mover runs a coroutine of its own, which stopping the saw's routine does not end; without
  // this the blade would travel on to its last target.
  if (followMover) followMover->KillMove();
  activated = false;
  ResetTimeCounter();
  SetSortingLayer(std::string(RestingLayer));
}

}  // namespace game

/*
 * Switches between the closed look and the open hole, adding an effect, a grow tween and an
 * optional sound on opening. The locker and the hole may each be unset; their steps are then
 * skipped.
 */
#include "game/board/LockedHole.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/effects/SoundController.h"
#include "game/effects/ParticleController.h"

namespace game {

void LockedHole::Hide() {
  if (locker) locker->SetActive(true);
  if (hole) hole->SetActive(false);
}

void LockedHole::Unlock(bool playSound) {
  gameObject()->SetActive(true);
  if (hole) hole->SetActive(true);
  ParticleController::PlayInPlace(effect.Get());
  if (locker) locker->SetActive(false);
  if (hole) {
    engine::Transform* t = hole->transform();
    // Starting from zero makes the growth visible; it ends at scale 1 after 0.3 seconds, whatever
    // scale the hole had before.
    t->SetLocalScale({0, 0, 0});
    scaleTween = engine::Tweens::DoScale(t, 1.0f, 0.3f).SetEase(engine::Ease::InOutElastic).SetLink(hole.Get());
  }
  if (SoundController* sound = SoundController::Instance(); sound && playSound) sound->Play(SoundEnum::START_LEVEL);
}

void LockedHole::OnDestroy() {
  if (hole) engine::TweenManager::Kill(hole->transform());
  scaleTween.Kill();
}

}  // namespace game

/*
 * Runs a bomb from waiting, through one blast, to hidden, and back again on Rearm. Trigger and
 * collision contacts both go through CheckExplode, which filters out whatever is not a foreign
 * plate, and then OnExplode, which the exploded flag limits to one run. PlayState sets the looks
 * for either state, while a delayed call hides the object. Rearm has to reverse each of these:
 * flag, effect parent, looks and pending hide.
 */
#include "game/obstacles/BombObstacle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/board/Nail.h"
#include "game/board/Plate.h"
#include "game/board/RecordDataSceneObject.h"
#include "game/board/UndoController.h"
#include "game/common/GameConstant.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundController.h"

namespace game {

void BombObstacle::Start() {
  PlayState(animationState);
  // A carried bomb waits for its board to be built; a free one falls onto a board in play.
  if (freeFall && bombCollider) bombCollider->SetEnabled(true);
}

void BombObstacle::Update() {
  if (!freeFall || exploded) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // With the camera at y 0, half height 5 and margin 1, the bomb is removed below -6.
  const float bottom = camera->transform()->position().y - camera->orthographicSize - outOfViewMargin;
  if (transform()->position().y < bottom) engine::Object::Destroy(gameObject());
}

void BombObstacle::OnGenLevel() {
  if (bombCollider) bombCollider->SetEnabled(true);
}

void BombObstacle::OnTriggerEnter2D(engine::Collider2D* other) { CheckExplode(other); }

void BombObstacle::OnCollisionEnter2D(const engine::Collision2D& collision) { CheckExplode(collision.collider); }

bool BombObstacle::IsIgnore(const engine::GameObject* object) const {
  return std::find(ignoreExplode.begin(), ignoreExplode.end(), object) != ignoreExplode.end();
}

void BombObstacle::CheckExplode(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject* object = other->gameObject();
  if (!object->CompareTag(std::string(GameConstant::Tag::Plate)) || IsIgnore(object)) return;
  engine::GameObject* parent = gameObject()->parent();
  // The direct parent is spared even when it was never put on the ignore list.
  if (parent && object == parent) return;
  OnExplode(object->GetComponent<Plate>());
}

void BombObstacle::OnExplode(Plate* plate) {
  // Several contacts can arrive before the bomb is hidden; only the first one counts.
  if (exploded) return;
  exploded = true;
  // A free bomb keeps no undo step of its own: what it blows away must leave the earlier steps too,
  // or taking back a move made while it fell would put the plate and its nails back for nothing.
  if (UndoController* undo = UndoController::Instance(); undo && plate && freeFall) {
    for (Nail* nail : plate->NailsThrough()) undo->Forget(nail->GetComponent<RecordDataSceneObject>());
    undo->Forget(plate->GetComponent<RecordDataSceneObject>());
  }
  if (plate) plate->DestroyByBomb(transform()->position());
  PlayState(ExplosionState);
  if (engine::GameObject* effect = explodePs.Get()) {
    // The effect leaves the bomb but keeps its world pose; as a child it would vanish when the
    // bomb is deactivated.
    effect->transform()->SetParent(nullptr, true);
    effect->SetActive(true);
    ParticleController::PlayInPlace(effect);
  }
  KillHide();
  // The delayed call holds a handle rather than a pointer, so it does nothing if the object is
  // destroyed first.
  const engine::Handle<engine::GameObject> self(gameObject());
  hideTween = engine::Tweens::DelayedCall(HideDelay, [self] {
                if (self) self->SetActive(false);
              }).SetLink(gameObject());
  if (SoundController* sound = SoundController::Instance()) sound->Play(SoundEnum::BOMB);
}

void BombObstacle::KillHide() { hideTween.Kill(); }

void BombObstacle::Rearm() {
  exploded = false;
  gameObject()->SetActive(true);
  if (engine::GameObject* effect = explodePs.Get()) {
    effect->SetActive(false);
    // Parenting without keeping the world pose carries the old root position over as a local one,
    // so it is set to zero next.
    effect->transform()->SetParent(transform(), false);
    effect->transform()->SetLocalPosition({0, 0, 0});
  }
  PlayState(IdleState);
  // A hide still pending from the blast would switch the rearmed bomb off again within HideDelay.
  KillHide();
}

void BombObstacle::PlayState(const std::string& state) {
  // Start passes animationState itself as the argument; assigning a string to itself leaves it
  // unchanged.
  animationState = state;
  const bool idle = state == IdleState;
  if (idleLook) idleLook->SetActive(idle);
  if (engine::ParticleSystem* flame = spark.Get()) {
    if (!idle) {
      // The spark burns only in the idle state; on a repeated idle call a flame already playing is
      // not restarted.
      flame->Stop(true);
    } else if (!flame->isPlaying()) {
      flame->Play();
    }
  }
  engine::SpriteRenderer* light = flash.Get();
  if (!light) return;
  engine::Transform* t = light->transform();
  // The rest scale is read once, before any tween has touched it. Read again in the middle of a
  // swell, it would take the enlarged size as the new rest size, and each blast would grow from
  // there.
  if (!flashRestTaken_) {
    flashRestScale_ = t->localScale();
    flashRestTaken_ = true;
  }
  flashTween_.Kill();
  // The scale tween has no stored handle and is found by its transform; flashTween_ covers only
  // the fade. Both must stop before scale and alpha are reset, or they would overwrite the values.
  engine::TweenManager::Kill(t);
  t->SetLocalScale(flashRestScale_);
  // Idle hides the flash; a blast starts it opaque, and the fade below takes it from 1 to 0 while
  // it grows to FlashGrowth times its rest scale.
  light->color.a = idle ? 0.0f : 1.0f;
  if (idle) return;
  // The flash swells and fades out.
  engine::Tweens::DoScale(t, flashRestScale_ * FlashGrowth, FlashSeconds).SetEase(engine::Ease::OutCubic);
  const engine::Handle<engine::SpriteRenderer> target(light);
  flashTween_ = engine::Tweens::DoFade([target] { return target ? target->color.a : 0.0f; },
                                       [target](float a) {
                                         if (target) target->color.a = a;
                                       },
                                       0.0f, FlashSeconds, light);
}

}  // namespace game

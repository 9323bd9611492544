/*
 * Turns an effect type into a pooled instance: the type's entry supplies the template and
 * lifetime, the pool takes them under a name built from the type's number, and a delayed call
 * later hands the instance back. Awake must rebuild the table before the first play, because
 * lookups read only its map.
 */
#include "game/effects/ParticleController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

std::string PoolName(ParticleType type) { return "particle_" + std::to_string(static_cast<int>(type)); }

}  // namespace

void ParticleController::Awake() {
  Singleton::Awake();
  if (IsDuplicate()) return;
  data.OnAfterDeserialize();
}

void ParticleController::PlayInPlace(engine::GameObject* effect) {
  if (!effect) return;
  for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>()) system->Play();
}

engine::GameObject* ParticleController::PlayParticle(ParticleType type, engine::Vec3 position,
                                                     engine::Vec3 eulerAngles, engine::Transform* follow,
                                                     float overrideExistTime) {
  const ParticleData* entry = data.Find(type);
  if (!entry || !entry->particleSystemTemplate) return nullptr;
  const std::string name = PoolName(type);
  // Registered on first use, so an effect that is never played takes no place in the pool.
  if (!pool_.IsRegistered(name)) pool_.Register(name, entry->particleSystemTemplate);
  engine::GameObject* instance = pool_.Spawn(name, gameObject(), position);
  if (!instance) return nullptr;
  instance->transform()->SetPosition(position);
  instance->transform()->SetRotation(eulerAngles.z);
  if (follow) instance->transform()->SetParent(follow);
  PlayInPlace(instance);

  // Only exactly -1 falls back to the entry's time; 0 is a real override.
  const float existTime = overrideExistTime == -1 ? entry->existTime : overrideExistTime;
  // Handles, not raw pointers: either object may be destroyed during the delay, and the callback
  // then does nothing.
  const engine::Handle<engine::GameObject> handle(instance);
  const engine::Handle<ParticleController> self(this);
  engine::Tweens::DelayedCall(
      existTime,
      [handle, self] {
        if (!handle || !self) return;
        // Moved out from under `follow` first, so the idle instance does not share the fate of the
        // object it followed.
        handle->transform()->SetParent(self->transform());
        self->pool_.Despawn(handle.Get());
      },
      true)
      .SetLink(gameObject());
  return instance;
}

}  // namespace game

#pragma once
#include "engine/math/Vector.h"
#include "engine/core/ObjectPool.h"
#include "game/common/Singleton.h"
#include "game/effects/ParticleDataDictionary.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Spawns named one-shot effects from a pool and takes them back after their time. Also plays the
// board's own effect objects in place.
class ParticleController : public Singleton<ParticleController> {
 public:
  ParticleDataDictionary data;

  // The instance, or null for a type without an entry. `overrideExistTime` -1 uses the entry's
  // time; the instance returns to the pool on unscaled time.
  engine::GameObject* PlayParticle(ParticleType type, engine::Vec3 position, engine::Vec3 eulerAngles,
                                   engine::Transform* follow = nullptr, float overrideExistTime = -1);

  // Plays an effect object of the scene where it stands; nothing for an absent one.
  static void PlayInPlace(engine::GameObject* effect);

  const engine::ObjectPool& pool() const { return pool_; }

 protected:
  void Awake() override;

 private:
  engine::ObjectPool pool_;
};

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/obstacles/Obstacle.h"

namespace engine {
class Collider2D;
class GameObject;
struct Collision2D;
}  // namespace engine

namespace game {

class Plate;

// A bomb carried by a plate. The first plate it touches (never its carrier) is blown off the board
// with every nail in it, and the bomb is gone half a second later. Its collider lies on its carrier's
// plate layer, so it touches exactly the plates its carrier would bump into; plates of other layers
// pass over and under it, as they pass the carrier.
// A free bomb has no carrier: it falls from where it is made, drawn above the plates, goes off on the
// first plate of any layer it touches, and is removed once it has fallen out of view touching none.
class BombObstacle : public Obstacle {
 public:
  static constexpr const char* IdleState = "Bomb_idle";
  static constexpr const char* ExplosionState = "Bomb_explosion";
  // From the blast until the bomb's object is hidden.
  static constexpr float HideDelay = 0.5f;
  // How long the flash swells and fades, and how large it grows against the bomb.
  static constexpr float FlashSeconds = 0.3f;
  static constexpr float FlashGrowth = 4.0f;

  // Plates that never set this bomb off: its carriers.
  std::vector<engine::Handle<engine::GameObject>> ignoreExplode;
  // The burst and flash; a child of the bomb while it is idle, left in place at the scene root once
  // it has gone off.
  engine::Handle<engine::GameObject> explodePs;
  engine::Handle<engine::SpriteRenderer> flash;  // inside explodePs
  // The bomb as the player sees it while it waits: body, fuse and spark.
  engine::Handle<engine::GameObject> idleLook;
  engine::Handle<engine::ParticleSystem> spark;  // on the fuse, inside idleLook
  engine::Handle<engine::Collider2D> bombCollider;
  bool exploded = false;
  bool freeFall = false;
  // How far below the view's bottom edge a free bomb that touched nothing is removed.
  float outOfViewMargin = 1;
  engine::Tween hideTween;
  // "Bomb_idle" or "Bomb_explosion".
  std::string animationState = IdleState;

  // A contact began with `other`: a plate that is no carrier of this bomb sets it off.
  void CheckExplode(engine::Collider2D* other);
  bool IsIgnore(const engine::GameObject* object) const;
  // Goes off once: `plate` (may be null, then nothing is blown away) is thrown off the board.
  void OnExplode(Plate* plate);
  void SetExploded(bool value) { exploded = value; }
  void KillHide();
  // Back to waiting on its carrier, as an undo leaves it.
  void Rearm();
  void PlayState(const std::string& state);
  // Built into its board: from now on it can touch plates.
  void OnGenLevel() override;

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  engine::Tween flashTween_;
  engine::Vec3 flashRestScale_{1, 1, 1};
  bool flashRestTaken_ = false;
};

}  // namespace game

/*
 * Holds a fan at the world angle it had when aimed, spins its blades and plays its airflow.
 * PushDirection reads the stored angle rather than the transform, so it needs Aim first, from a
 * caller or from Start.
 */
#include "game/obstacles/Fan.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace game {

void Fan::Aim() {
  aimDegrees_ = transform()->rotation();
  aimed_ = true;
}

engine::Vec2 Fan::PushDirection() const {
  const float radians = aimDegrees_ * engine::math::Deg2Rad;
  return {std::cos(radians), std::sin(radians)};
}

void Fan::SetSorting(const std::string& layer, int order) {
  if (sprite) {
    sprite->sortingLayerName = layer;
    sprite->sortingOrder = order;
  }
  if (blades) {
    for (engine::SpriteRenderer* look : blades->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      look->sortingLayerName = layer;
      look->sortingOrder = order + 1;
    }
  }
  if (airflow) airflow->sortingLayerName = layer;
}

void Fan::Start() {
  // An aim taken before Start is kept, even if the fan has turned since.
  if (!aimed_) Aim();
  if (airflow) airflow->Play();
}

void Fan::Update() {
  // Wrapping at 360 keeps the angle small however long the fan runs.
  if (blades) blades->SetLocalRotation(std::fmod(blades->localRotation() + bladeDegreesPerSecond * engine::Time::DeltaTime(), 360.0f));
}

void Fan::LateUpdate() {
  // Undoes in the same frame the turn inherited from a moving parent.
  if (aimed_ && transform()->rotation() != aimDegrees_) transform()->SetRotation(aimDegrees_);
}

}  // namespace game

/*
 * Counts the different plates that enter the ice's trigger, each one moving `currentBrokeLevel` on
 * from -1 (whole) through the crack pictures to their number (shattered). A contact that passes
 * the filters in OnTriggerEnter2D ends in Broke, which swaps the pictures and at last switches the
 * object off. SetIsDesign(false) has to come once the plates are in place, since it notes those
 * whose present contact must not count. In design mode contacts are ignored and the size is
 * followed every frame instead.
 */
#include "game/obstacles/FrozenObstacle.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Plate.h"
#include "game/common/GameConstant.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundController.h"
#include "game/obstacles/IcePart.h"

namespace game {
namespace {

void PlaySound(SoundEnum sound) {
  if (SoundController* sounds = SoundController::Instance()) sounds->Play(sound);
}

}  // namespace

void FrozenObstacle::Start() {
  for (const auto& stage : brokeObject) {
    if (stage) stage->SetActive(false);
  }
}

void FrozenObstacle::Update() {
  if (isDesign_) UpdateSize();
}

void FrozenObstacle::SetIsDesign(bool design) {
  isDesign_ = design;
  // The list is emptied on a change either way, so notes from an earlier run of the level cannot
  // excuse a plate now.
  insideAtStart_.clear();
  if (design || !boxCollider) return;
  for (Plate* plate : engine::SceneManager::FindObjectsOfType<Plate>(false)) {
    if (plate->plateCollider && plate->plateCollider->isActiveAndEnabled() && boxCollider->Overlaps(*plate->plateCollider)) {
      insideAtStart_.emplace_back(plate->gameObject());
    }
  }
}

void FrozenObstacle::UpdateSize() {
  if (!mainRenderer) return;
  const engine::Vec2 size = mainRenderer->size;
  // The limit is the square of 1e-5. `lastMainSize` is left alone below it, so tiny changes add up
  // until they pass.
  if ((size - lastMainSize).SqrLength() < 1e-10f) return;
  lastMainSize = size;
  for (const auto& overlay : followSizeSprites) {
    if (overlay) overlay->size = size;
  }
  if (boxCollider) boxCollider->SetSize(size);
  // The crack pictures are drawn for the block's size.
  for (IcePart* line : gameObject()->GetComponentsInChildren<IcePart>(true)) line->Fit(size);
}

engine::GameObject* FrozenObstacle::PlateOf(engine::Collider2D* collider) {
  if (!collider) return nullptr;
  engine::GameObject* go = collider->gameObject();
  return go->CompareTag(std::string(GameConstant::Tag::Plate)) ? go : nullptr;
}

bool FrozenObstacle::Counted(const engine::GameObject* plate) const {
  return std::any_of(collisionPlate.begin(), collisionPlate.end(), [plate](const auto& h) { return h.Get() == plate; });
}

void FrozenObstacle::OnTriggerEnter2D(engine::Collider2D* other) {
  if (isDesign_) return;
  engine::GameObject* plate = PlateOf(other);
  if (!plate || Counted(plate)) return;
  // A plate noted at the start is turned away without being added to `collisionPlate`, so it can
  // still count on a later entry.
  if (std::any_of(insideAtStart_.begin(), insideAtStart_.end(), [plate](const auto& h) { return h.Get() == plate; })) {
    return;
  }
  collisionPlate.emplace_back(plate);
  Broke();
}

void FrozenObstacle::OnTriggerExit2D(engine::Collider2D* other) {
  engine::GameObject* plate = PlateOf(other);
  if (!plate) return;
  // Once the plate is off this list its next entry counts. `collisionPlate` is not touched, so a
  // plate already counted stays counted however often it leaves and returns.
  std::erase_if(insideAtStart_, [plate](const auto& h) { return !h || h.Get() == plate; });
}

// With two pictures the level goes -1, 0, 1, 2: the first plate shows picture 0, the second swaps
// it for picture 1, the third hides that and shatters the ice. With no pictures the first plate
// shatters it.
void FrozenObstacle::Broke() {
  const int stages = static_cast<int>(brokeObject.size());
  if (currentBrokeLevel >= stages) return;
  int next = 0;
  if (currentBrokeLevel != -1) {
    if (engine::GameObject* shown = brokeObject[static_cast<size_t>(currentBrokeLevel)].Get()) shown->SetActive(false);
    next = currentBrokeLevel + 1;
  }
  currentBrokeLevel = next;
  if (next < stages) {
    if (engine::GameObject* stage = brokeObject[static_cast<size_t>(next)].Get()) stage->SetActive(true);
    PlaySound(SoundEnum::ICE_CRACK);
    return;
  }
  if (brokePs) {
    // Detached first, because a child would be switched off together with the ice below.
    brokePs->transform()->SetParent(nullptr, true);
    ParticleController::PlayInPlace(brokePs.Get());
  }
  PlaySound(SoundEnum::ICE_SHATTER);
  gameObject()->SetActive(false);
}

}  // namespace game

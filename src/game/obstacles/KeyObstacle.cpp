#include "game/obstacles/KeyObstacle.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/common/GameConstant.h"
#include "game/effects/ParticleController.h"

namespace game {

void KeyObstacle::Start() {
  if (NailHole* hole = lockHole.Get()) hole->SetLock(true);
}

void KeyObstacle::SetIsDesign(bool design) {
  isDesign = design;
  lyingOver_.clear();
  const PlateGameController* board = PlateGameController::Instance();
  const engine::Collider2D* own = keyCollider.Get();
  if (design || !board || !own) return;
  for (const auto& plate : board->plates) {
    if (plate && plate->plateCollider && own->Overlaps(*plate->plateCollider)) lyingOver_.emplace_back(plate->gameObject());
  }
}

void KeyObstacle::OnTriggerEnter2D(engine::Collider2D* other) {
  if (isDesign || !other) return;
  engine::GameObject* object = other->gameObject();
  if (!object->CompareTag(std::string(GameConstant::Tag::Plate))) return;
  if (std::find(lyingOver_.begin(), lyingOver_.end(), object) != lyingOver_.end()) return;
  Active();
}

void KeyObstacle::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other) {
    std::erase_if(lyingOver_, [](const auto& h) { return !h; });
    return;
  }
  std::erase(lyingOver_, engine::Handle<engine::GameObject>(other->gameObject()));
}

void KeyObstacle::Active() {
  if (activated) return;
  activated = true;
  if (bubbleObj) bubbleObj->SetActive(false);
  if (engine::GameObject* pop = bubblePs.Get()) {
    pop->transform()->SetParent(nullptr, true);
    pop->SetActive(true);
    ParticleController::PlayInPlace(pop);
    const engine::Handle<engine::GameObject> popped(pop);
    engine::Tweens::DelayedCall(PopSeconds, [popped] {
      if (popped) engine::Object::Destroy(popped.Get());
    }).SetLink(pop);
  }
  if (NailHole* hole = lockHole.Get()) hole->SetLock(false);
  gameObject()->SetActive(false);
}

}  // namespace game

/*
 * Decides whether a plate entering the key's trigger has newly come onto it, and if so pops the
 * bubble and unlocks the hole. `lyingOver_` lists the plates whose contact does not count: those
 * there when design mode ended, those that enter just after an undo, and fresh pieces of a sawn
 * plate. Leaving the trigger takes a plate off the list, so its next entry can fire Active.
 * Contacts are ignored until SetIsDesign(false) runs, which needs the board's plates in place.
 */
#include "game/obstacles/KeyObstacle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/effects/ParticleController.h"
#include "game/obstacles/SlicePlate.h"

namespace game {

void KeyObstacle::Start() {
  if (NailHole* hole = lockHole.Get()) hole->SetLock(true);
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnUndoOrRecord,
                                        EventDelegate::Bind(this, &KeyObstacle::OnUndoOrRecord));
  listening_ = true;
}

void KeyObstacle::OnDestroy() {
  // Start may not have run before the key is destroyed; then there is no listener to remove.
  if (!listening_) return;
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnUndoOrRecord,
                                           EventDelegate::Bind(this, &KeyObstacle::OnUndoOrRecord));
}

// The undo stack shrinks only when a move is taken back (or the stack is emptied).
void KeyObstacle::OnUndoOrRecord(int count) {
  // A count going from 3 to 2 opens the window of two physics steps; going from 2 to 3 leaves it
  // as it is.
  if (count < undoCount_) stepsAfterUndo_ = UndoSteps;
  undoCount_ = count;
}

void KeyObstacle::FixedUpdate() {
  if (stepsAfterUndo_ > 0) --stepsAfterUndo_;
}

void KeyObstacle::SetIsDesign(bool design) {
  isDesign = design;
  lyingOver_.clear();
  piecesLyingOver_.clear();
  const PlateGameController* board = PlateGameController::Instance();
  const engine::Collider2D* own = keyCollider.Get();
  if (design || !board || !own) return;
  for (const auto& plate : board->plates) {
    if (!plate || !plate->plateCollider || !own->Overlaps(*plate->plateCollider)) continue;
    lyingOver_.emplace_back(plate->gameObject());
    if (const auto* sawn = dynamic_cast<const SlicePlate*>(plate.Get())) {
      // The pieces are objects of their own, not found in `lyingOver_` when the cut brings them
      // in, so each is noted now beside its whole plate.
      for (const auto& piece : sawn->splitSplates) {
        if (piece) piecesLyingOver_.emplace_back(piece->gameObject(), sawn->gameObject());
      }
    }
  }
}

void KeyObstacle::OnTriggerEnter2D(engine::Collider2D* other) {
  if (isDesign || !other) return;
  engine::GameObject* object = other->gameObject();
  if (!object->CompareTag(std::string(GameConstant::Tag::Plate))) return;
  // Still listed means it has not left since it was noted, so a repeated entry changes nothing.
  if (std::find(lyingOver_.begin(), lyingOver_.end(), object) != lyingOver_.end()) return;
  // A plate an undo put back onto the bubble lies on it; it did not come onto it.
  if (stepsAfterUndo_ > 0 || IsJustCutFromPlateLyingOver(object)) {
    lyingOver_.emplace_back(object);
    return;
  }
  Active();
}

// A piece that the cut of a plate lying on the bubble since the start brings in lies on it as that
// plate did: it comes in where it was cut, in the whole plate's place.
bool KeyObstacle::IsJustCutFromPlateLyingOver(const engine::GameObject* object) const {
  for (const auto& [piece, sawn] : piecesLyingOver_) {
    if (!piece || piece.Get() != object || !sawn) continue;
    const engine::Transform* at = object->transform();
    const engine::Transform* whole = sawn->transform();
    // Both limits must hold. A piece 0.04 units and 1 degree from the whole plate's pose is taken
    // as just cut; one 0.3 units away has moved since, and its contact pops the bubble.
    return engine::Vec2::Distance(at->position().xy(), whole->position().xy()) < CutPoseDistance &&
           std::fabs(at->rotation() - whole->rotation()) < CutPoseDegrees;
  }
  return false;
}

void KeyObstacle::OnTriggerExit2D(engine::Collider2D* other) {
  // With no collider there is no plate to take off, so only entries whose object is gone are
  // dropped.
  if (!other) {
    std::erase_if(lyingOver_, [](const auto& h) { return !h; });
    return;
  }
  std::erase(lyingOver_, engine::Handle<engine::GameObject>(other->gameObject()));
}

void KeyObstacle::Active() {
  // Several plates can arrive before the key is gone; only the first gets past here.
  if (activated) return;
  activated = true;
  if (bubbleObj) bubbleObj->SetActive(false);
  if (engine::GameObject* pop = bubblePs.Get()) {
    // The effect leaves the key's hierarchy before the key is switched off, or it would vanish
    // with it.
    pop->transform()->SetParent(nullptr, true);
    pop->SetActive(true);
    ParticleController::PlayInPlace(pop);
    // The delayed call keeps a handle, not the raw pointer, because the effect may be destroyed
    // before the time is up.
    const engine::Handle<engine::GameObject> popped(pop);
    engine::Tweens::DelayedCall(PopSeconds, [popped] {
      if (popped) engine::Object::Destroy(popped.Get());
    }).SetLink(pop);
  }
  if (NailHole* hole = lockHole.Get()) hole->SetLock(false);
  gameObject()->SetActive(false);
}

}  // namespace game

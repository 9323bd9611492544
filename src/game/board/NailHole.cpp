/*
 * Decides whether a nail may be put here by asking the contact sensor each time; the key lock is
 * the only state kept. The link from a nail to its hole is also written here, at start and
 * whenever UpdateCurrentNailHole runs.
 */
#include "game/board/NailHole.h"

#include "engine/core/Transform.h"
#include "game/effects/SoundController.h"
#include "game/board/Nail.h"
#include "game/board/PlateGameController.h"

namespace game {

void NailHole::Start() { UpdateCurrentNailHole(); }

void NailHole::SetLock(bool locked) {
  if (lockObject) lockObject->SetActive(locked);
  isLocked = locked;
  if (locked) return;
  if (SoundController* sound = SoundController::Instance()) sound->Play(SoundEnum::START_LEVEL);
  if (PlateGameController* board = PlateGameController::Instance()) board->PlayUnlockHolePs(transform()->position());
}

bool NailHole::SensesAnything() { return getTriggering && getTriggering->IsColliding(); }

bool NailHole::IsHasNailNow() { return SensesAnything(); }

bool NailHole::IsCollideWithPlate() { return SensesAnything(); }

// Without a sensor the hole reads as empty, so the lock alone decides.
bool NailHole::CanPlace() { return !SensesAnything() && !isLocked; }

void NailHole::UpdateCurrentNailHole() {
  if (!getTriggering) return;
  // Refreshes the contacts first, so that a nail just moved is matched by where it is now.
  getTriggering->ForceUpdate();
  for (const auto& found : getTriggering->stayingCollider) {
    if (!found) continue;
    if (Nail* nail = found->GetComponent<Nail>()) nail->currentNailHole = this;
  }
}

void NailHole::MoveToNail(const Nail& nail) { transform()->SetPosition(nail.transform()->position()); }

void NailHole::ResetCollider() {
  if (getTriggering) getTriggering->stayingCollider.clear();
}

}  // namespace game

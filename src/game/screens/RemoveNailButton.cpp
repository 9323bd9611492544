#include "game/screens/RemoveNailButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/board/Nail.h"
#include "game/board/PlateGameController.h"
#include "game/board/RecordDataSceneObject.h"
#include "game/board/UndoController.h"
#include "game/common/Utils.h"
#include "game/economy/SaveController.h"

namespace game {

using Quarn::Common::Utils;

void RemoveNailButton::Start() {
  BoosterButton::Start();
  for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>()) allNails.emplace_back(nail);
  SetIsSelecting(false);
}

void RemoveNailButton::OnDestroy() {
  isSelecting = false;
  BoosterButton::OnDestroy();
}

void RemoveNailButton::OnClick() {
  // Leaving the mode needs no stock: the one it would take was never taken.
  if (!isSelecting) return BoosterButton::OnClick();
  if (FirstPressThisFrame()) SetIsSelecting(false);
}

void RemoveNailButton::UseBooster() {
  if (isSelecting) {
    SetIsSelecting(false);
    return;
  }
  PlateGameController* board = PlateGameController::Instance();
  if (!board || board->isWon) return;
  if (Nail* lifted = board->selectingNail.Get()) {
    lifted->OnDeSelect();
    board->selectingNail = nullptr;
  }
  SetIsSelecting(true);
}

void RemoveNailButton::SetIsSelecting(bool selecting) {
  isSelecting = selecting;
  Utils::SetActiveEx(selectingObject.Get(), selecting);
  for (const engine::Handle<Nail>& nail : hinted_) {
    if (nail) nail->ShowHintRemove(false);
  }
  hinted_.clear();
  if (!selecting) return;
  // Levels built from a description make their nails after this button starts.
  allNails.clear();
  for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>()) allNails.emplace_back(nail);
  const PlateGameController* board = PlateGameController::Instance();
  for (const engine::Handle<Nail>& nail : allNails) {
    // Only the nails a tap can take are hinted: a locked one would promise what the board refuses.
    if (!nail || (board && !board->CanPickNail(*nail))) continue;
    nail->ShowHintRemove(true);
    hinted_.push_back(nail);
  }
}

void RemoveNailButton::RemoveNail(Nail& nail) {
  if (!isSelecting || Remain() <= 0) {
    SetIsSelecting(false);
    return;
  }
  BoosterButton::UseBooster();
  // Taken for good: no undo brings the nail back.
  if (PlateGameController* board = PlateGameController::Instance()) {
    if (UndoController* undo = board->Undos()) undo->Forget(nail.GetComponent<RecordDataSceneObject>());
  }
  nail.ShowHintRemove(false);
  nail.DestroyByBomb(nail.transform()->position());
  SetIsSelecting(false);
}

}  // namespace game

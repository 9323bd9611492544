/*
 * Ties the undo button to the board: an event with a count switches it on or off, and a press asks
 * the board to undo before any stock is charged. Listening starts in Start and ends in OnDestroy.
 * Test mode replaces the stock figure, skips the charge and overrides the configuration's switch.
 */
#include "game/screens/UndoButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/board/PlateGameController.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"

namespace game {

void UndoButton::Start() {
  BoosterButton::Start();
  const GameConfigController* config = GameConfigController::Instance();
  if (engine::Text* pack = numAddRvText.Get()) {
    // Built by appending into reserved room: gcc 12 warns falsely on a literal added to a string here.
    const std::string size = std::to_string(config ? config->numUndoRvAdd : 0);
    std::string label;
    label.reserve(size.size() + 1);
    label += '+';
    label.append(size);
    pack->text = std::move(label);
  }
  // Stays off until an event reports a count above zero.
  SetInteractable(false);
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnUndoOrRecord,
                                        EventDelegate::Bind(this, &UndoButton::OnUndoOrRecord));
  listening_ = true;
}

void UndoButton::OnDestroy() {
  BoosterButton::OnDestroy();
  // A button destroyed before its Start ran has no listener to remove.
  if (!listening_) return;
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnUndoOrRecord,
                                           EventDelegate::Bind(this, &UndoButton::OnUndoOrRecord));
}

void UndoButton::OnUndoOrRecord(int count) { SetInteractable(count > 0); }

int UndoButton::Remain() const { return GameConfigController::isTestMode ? TestModeStock : BoosterButton::Remain(); }

void UndoButton::UseBooster() {
  PlateGameController* board = PlateGameController::Instance();
  if (!board || !board->Undo()) return;
  // Refreshes the button without reaching the base call that takes from the stock.
  if (GameConfigController::isTestMode) return CheckStatus();
  BoosterButton::UseBooster();
}

bool UndoButton::CanUseInLevel() const {
  const GameConfigController* config = GameConfigController::Instance();
  // A missing configuration counts as permission.
  return !config || config->activeUndoFeature || GameConfigController::isTestMode;
}

}  // namespace game

/*
 * Opens the board's locked hole before the base class takes one from the stock, so a press that
 * can open nothing costs nothing.
 */
#include "game/screens/AddHoleButton.h"

#include "game/board/PlateGameController.h"

namespace game {

bool AddHoleButton::CanUseInLevel() const {
  const PlateGameController* board = PlateGameController::Instance();
  return board && !board->lockedHoles.empty() && !PlateGameController::unlockedHole;
}

void AddHoleButton::UseBooster() {
  PlateGameController* board = PlateGameController::Instance();
  if (!board || board->isWon || !CanUseInLevel()) return;
  board->UnlockHole();
  BoosterButton::UseBooster();
}

}  // namespace game

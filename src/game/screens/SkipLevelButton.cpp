#include "game/screens/SkipLevelButton.h"

#include "engine/core/Handle.h"
#include "game/board/PlateGameController.h"
#include "game/levels/GameController.h"

namespace game {

void SkipLevelButton::UseBooster() {
  const engine::Handle<PlateGameController> board = PlateGameController::Instance();
  GameController* flow = GameController::Instance();
  // A level already won, or a board still being built, has nothing to skip.
  if (!board || board->isWon || !flow) return;
  flow->SkipLevel();
  if (!board || !board->isWon) return;
  BoosterButton::UseBooster();
}

}  // namespace game

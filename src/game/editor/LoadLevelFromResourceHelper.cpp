/*
 * Feeds the level controller's current description to the scene's parser, then has the board
 * generate from the parsed objects and initialise itself when that is done.
 */
#include "game/editor/LoadLevelFromResourceHelper.h"

#include <string>

#include "engine/util/Log.h"
#include "game/board/PlateGameController.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "game/editor/LevelDataParser.h"

namespace game {

void LoadLevelFromResourceHelper::Start() {
  LevelController* levels = LevelController::Instance();
  // Without a pending description the scene is left as it is, and nothing is logged.
  if (!levels || !levels->currentLevelDesignFromResource) return;
  if (!levelDataParser) {
    engine::Log::Error("[LoadLevelFromResourceHelper] the scene has no level parser");
    return;
  }
  std::string error;
  GameController* flow = GameController::Instance();
  // A description that cannot be read builds nothing and could never be won; the game goes on without it.
  if (!levelDataParser->LoadFromResource(*levels->currentLevelDesignFromResource, &error)) {
    engine::Log::Error("[LoadLevelFromResourceHelper] " + levels->currentMapString + " cannot be played (" + error +
                       "); moving on to the next level");
    if (flow) flow->SkipUnplayableLevel();
    return;
  }
  if (flow) flow->unplayableLevelsInARow = 0;
  PlateGameController* board = PlateGameController::Instance();
  if (!board) {
    engine::Log::Error("[LoadLevelFromResourceHelper] the scene has no board");
    return;
  }
  // Generation can span several frames, so the callback keeps a handle and skips Init if the board
  // is gone by then.
  const engine::Handle<PlateGameController> target(board);
  // In the design-mode board this callback runs after holes and obstacles are ready but before the
  // plates turn dynamic; a build dropped by the cooldown or stopped by overlapping plates never
  // reaches it.
  board->GenLevel([target] {
    if (target) target->Init();
  });
}

}  // namespace game

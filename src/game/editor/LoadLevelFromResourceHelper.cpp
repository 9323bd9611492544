#include "game/editor/LoadLevelFromResourceHelper.h"

#include <string>

#include "engine/util/Log.h"
#include "game/board/PlateGameController.h"
#include "game/levels/LevelController.h"
#include "game/editor/LevelDataParser.h"

namespace game {

void LoadLevelFromResourceHelper::Start() {
  LevelController* levels = LevelController::Instance();
  if (!levels || !levels->currentLevelDesignFromResource) return;
  if (!levelDataParser) {
    engine::Log::Error("[LoadLevelFromResourceHelper] the scene has no level parser");
    return;
  }
  std::string error;
  // A description that cannot be read builds nothing; the reason is logged by the parser.
  if (!levelDataParser->LoadFromResource(*levels->currentLevelDesignFromResource, &error)) return;
  PlateGameController* board = PlateGameController::Instance();
  if (!board) {
    engine::Log::Error("[LoadLevelFromResourceHelper] the scene has no board");
    return;
  }
  const engine::Handle<PlateGameController> target(board);
  board->GenLevel([target] {
    if (target) target->Init();
  });
}

}  // namespace game

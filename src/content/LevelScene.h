#pragma once
#include "game/levels/LevelLimits.h"

namespace engine {
class GameObject;
}
namespace game {
class LevelDataParser;
class PlateGameController;
}  // namespace game

namespace content {

// A board's holders as children of `at`: the ten plate layers, the generated and hand-placed holes,
// the nails and the obstacles.
void AddBoardHolders(game::PlateGameController& board, engine::GameObject& at);
// The templates a description's objects are made from.
void UseDescriptionTemplates(game::LevelDataParser& parser);

// The scene a level description is played in: the board with its layer holders, the parser and its
// loader, two baskets, the table with its capture markers, the level camera and the touch input.
// Fits engine::SceneManager::Builder.
void BuildGameSceneLoadFromFile();

// The first scene of a normal run.
inline constexpr const char* LoadingSceneName = "Loading";
// The build list (the loading scene first, then the description scene) and the scene builders.
void RegisterScenes();

// The board's frame, in world units.
struct LevelSceneValues {
  // Orthographic half-height before fitting: small, so the fitter zooms out until the board just fits.
  static constexpr float cameraSize = 4;
  // Descriptions are checked against the same table.
  static constexpr float tableWidth = game::LevelLimits::kTableWidth;
  static constexpr float tableHeight = game::LevelLimits::kTableHeight;
  // Catchers lie just beyond the view's edges, so a plate is taken only once it has left the view.
  static constexpr float basketWidth = 60;
  static constexpr float basketDepth = 14;
};

}  // namespace content

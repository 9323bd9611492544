#pragma once

namespace game {
class PlateGameController;
}

namespace content {

// The first scene of a run: the lasting controllers (configuration, save, levels, the game
// controller, the top canvas with its popups) made once and connected to each other, and the
// loading screen whose controller boots the game and hands over to the main menu.
void BuildLoadingScene();
// Connects a level's board and heads-up display to the game flow: a win goes to the game controller,
// the next sub-level starts at once, and after a map's last sub-level the main menu returns (until
// the result screen exists). Does nothing outside a run that booted through the loading scene.
void ConnectToGameFlow(game::PlateGameController& board);

}  // namespace content

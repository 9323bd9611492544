#pragma once

namespace content {

// The first scene of a run: the lasting controllers (configuration, save, levels, the game
// controller, the wood flight, the top canvas with its popups, the pre-level boosters) made once,
// and the loading screen whose controller boots the game and hands over to the main menu.
void BuildLoadingScene();
// A level's heads-up display, in a run that booted through the loading scene; nothing otherwise.
void BuildLevelScreen();

}  // namespace content

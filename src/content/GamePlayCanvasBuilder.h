#pragma once

namespace game {
class GamePlayCanvas;
}

namespace content {

// A level's heads-up display on the 1080 x 1920 reference: the top bar with restart, the level's name
// and settings, the bottom bar kept above the banner, and empty holders for the progress bar, the
// boosters and the wood counter. The flow connects onRestart.
game::GamePlayCanvas* BuildGamePlayCanvas();

}  // namespace content

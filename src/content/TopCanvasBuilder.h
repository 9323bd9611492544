#pragma once

namespace game {
class TopCanvas;
}

namespace content {

// The lasting interface canvas with every shared popup, hidden, laid out on the 1080 x 1920
// reference: the main menu, settings, loading, the quit question, the exit warning's template, the
// named popups that later features fill, the fade overlay, the toast and the touch blocker. It
// survives scene loads.
// The flow connects the menu's, settings' and warning's callbacks after this.
game::TopCanvas* BuildTopCanvas();

}  // namespace content

#pragma once

namespace engine {
class GameObject;
}

namespace game {
class PopupLose;
class TimerProgress;
}  // namespace game

namespace content {

// Fills the level screen's "TimerProgress" node: a bar that empties as the time runs out and the
// time left on it ("Text"), fading as one while it blinks.
game::TimerProgress* BuildTimerBar(engine::GameObject* node);
// The level screen's lose panel, "PopupLose": a lose picture, "Out of time!" and "RestartButton".
// Hidden.
game::PopupLose* BuildLosePanel(engine::GameObject* parent);

}  // namespace content

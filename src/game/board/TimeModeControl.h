#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class TimerProgress;

// The countdown of a timed level, on the board's object. It counts scaled time, so it stands still
// while the game's time scale is 0, and it stands still while the main menu covers the level. When
// it passes 0 the board loses by time out; a win stops it at once.
class TimeModeControl : public engine::Component {
 public:
  static constexpr float BlinkBelowSeconds = 3;

  // The level's own limit in whole seconds, from its description; 0 for a level that is not timed.
  int levelTimeLimit = 0;
  int totalTimeAsSecond = 0;
  engine::Handle<TimerProgress> timerProgress;
  bool started = false;
  float counter = 0;  // seconds left

  // Starts the countdown from `seconds`, or starts it again: the bar shows and runs full from there.
  void StartCount(int seconds);
  // No further countdown, and no loss, for the rest of this level.
  void Stop() { started = false; }

 protected:
  void Update() override;
};

}  // namespace game

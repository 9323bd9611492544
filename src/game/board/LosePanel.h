#pragma once
#include "game/board/LoseType.h"

namespace game {

// The level screen's panel for a lost level. The board finds it in the scene and shows it while the
// level stands lost; the screen above implements it.
class LosePanel {
 public:
  virtual ~LosePanel() = default;
  virtual void ShowLose(LoseType why) = 0;
  virtual void HideLose() = 0;
};

}  // namespace game

#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The level screen's caption: the number of the level being played, the number in green.
class LevelText : public engine::Component {
 public:
  // "Level <color=#73EB4A>12</color>"
  static std::string Caption(int level);

  // Writes the caption of the level being played on its object's text.
  void Refresh();

 protected:
  void Start() override { Refresh(); }
};

}  // namespace game

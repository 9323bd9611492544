#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// The game screen's wood counter: the saved wood plus what the level has earned so far. The drawn
// widget comes with the game screen; until then the value is kept here and handed to `showValue`.
class WoodBar : public engine::Component {
 public:
  int currentValue = 0;  // what the counter shows
  // The saved wood amount; unset reads as none saved.
  std::function<int()> savedWood;
  // The widget: shows `value`, counting up to it when `animate`.
  std::function<void(int value, bool animate)> showValue;

  // The board's call a while after a plate left: the counter catches up with the level's wood.
  void Refresh(int collectedWood);

 protected:
  // Shows the saved amount at once.
  void Start() override;

 private:
  int SavedWood() const { return savedWood ? savedWood() : 0; }
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace game {

// The level screen's wood counter: the saved wood plus what the level has earned so far, counting up
// to a new value.
class WoodBar : public engine::Component {
 public:
  static constexpr float CountUpSeconds = 0.5f;

  engine::Handle<engine::Text> valueText;
  int currentValue = 0;  // what the counter shows, or is counting up to

  // The board's call a while after a plate left: the counter catches up with the level's wood.
  void Refresh(int collectedWood);

 protected:
  // Shows the saved amount at once.
  void Start() override;
  void OnDestroy() override;

 private:
  static int SavedWood();
  void Show(int value);

  engine::Tween countUp_;
  int shown_ = 0;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/ItemType.h"

namespace engine {
class Button;
}

namespace game {

class CurrencyBarItem;

// The level screen's wood counter: the saved wood plus what the level has earned so far, rolling to
// each new value. The level's wood is credited at the win; by then the counter already shows it.
// A tap opens the shop on its gem tab.
class WoodBar : public engine::Component {
 public:
  engine::Handle<CurrencyBarItem> currencyBarItem;
  engine::Handle<engine::Button> button;
  int currentValue = 0;  // what the counter shows, or is rolling to

  // The board's call a while after a plate left: the counter catches up with the level's wood, which
  // is not saved yet.
  void Refresh(int collectedWood);
  void OnClick();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnChange(ItemType type, int amount);
  static int SavedWood();
};

}  // namespace game

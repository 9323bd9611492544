#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/ItemType.h"

namespace engine {
class Button;
}

namespace game {

class CurrencyBarItem;

// The gem counter of the menu and the level's top bar: follows every gem change with a roll. A tap
// opens the shop on its gem tab.
class GemBar : public engine::Component {
 public:
  engine::Handle<CurrencyBarItem> currencyBarItem;
  engine::Handle<engine::Button> button;

  void OnClick();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnChange(ItemType type, int amount);
};

}  // namespace game

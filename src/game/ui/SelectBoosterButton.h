#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/ItemType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SliderButton;

// One pre-level booster in the choice before a level: its stock, an on/off switch and, with none in
// stock, a plus sign. The switch is locked while the stock is empty, so a tap on it offers more instead.
class SelectBoosterButton : public engine::Component {
 public:
  ItemType itemType = ItemType::None;
  engine::Handle<engine::Text> numberText;
  engine::Handle<SliderButton> sliderButton;
  engine::Handle<engine::GameObject> plusIcon;
  // The item's badge, as the reward views draw it.
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> iconMark;

  // Reads the saved stock and sets the row off.
  void Show();
  // The switch flipped: nothing happens until Play reads it.
  void OnSwitch() {}
  bool IsOn() const;
  int Stock() const;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/ItemType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AnimValueText;

// A counter of one item the player owns: the item's badge and its amount, which rolls to a new value.
class CurrencyBarItem : public engine::Component {
 public:
  static constexpr float RollSeconds = 0.25f;

  engine::Handle<AnimValueText> animValueText;
  engine::Handle<engine::Image> icon;
  // The mark drawn on the badge; optional.
  engine::Handle<engine::Text> iconMark;
  ItemType resourceType = ItemType::None;
  double currentValue = 0;

  // Shows the saved amount of `r` at once, with its badge.
  void SetResourceType(ItemType r);
  // The saved amount: rolled to from what is shown, or set at once in the short form ("12.3K").
  void UpdateValue(bool runAnim);
  // Rolls to `value`, which need not be saved yet (the wood a level has earned so far).
  void UpdateValueFromNumber(int value);

 private:
  void RollTo(int value);
};

}  // namespace game

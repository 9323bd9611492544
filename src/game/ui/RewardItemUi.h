#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/RewardItemData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One reward as a tile: the item's badge, its name and "+amount".
class RewardItemUi : public engine::Component {
 public:
  engine::Handle<engine::Image> bgImage;
  engine::Handle<engine::Image> iconImage;
  // The short mark drawn on the badge.
  engine::Handle<engine::Text> iconMark;
  engine::Handle<engine::Text> nameText;
  engine::Handle<engine::Text> quantityText;
  std::string prefixQuantity = "+";
  std::string afterFixQuantity;

  const RewardItemData& rewardItemData() const { return rewardItemData_; }

  void Load(const RewardItemData& data, bool showName);
  // The item's badge and name alone, without a quantity.
  void Load(ItemType type, bool showName);

 private:
  RewardItemData rewardItemData_;
};

}  // namespace game

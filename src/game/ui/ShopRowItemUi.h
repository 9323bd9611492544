#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/ShopItemData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ShopBuyButton;

// One row of the shop: name, description, badge and the buy button. A purchase takes the price
// whole or not at all, grants every reward (each grant is written to the save at once), and can
// happen once per frame: a second tap in the same frame, or any tap while the row's ad plays, buys
// nothing.
class ShopRowItemUi : public engine::Component {
 public:
  static constexpr const char* NotEnoughWoodText = "Not enough wood";

  engine::Handle<ShopBuyButton> shopBuyButton;
  engine::Handle<engine::GameObject> badgePercentValue;
  engine::Handle<engine::Text> percentValueText;
  engine::Handle<engine::Text> descriptionText;
  engine::Handle<engine::Text> nameText;
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> iconMark;
  std::string prefixValue;
  std::string afterFixValue;
  bool inited = false;

  const ShopItemData& GetShopItemData() const { return shopItemData_; }
  void Load(const ShopItemData& data, std::function<void(const ShopItemData&)> onBuySuccessCb);
  void OnCanBuy(const PriceInfo& price);
  virtual void OnBuySuccess();

 protected:
  void OnDestroy() override;

 private:
  ShopItemData shopItemData_;
  std::function<void(const ShopItemData&)> onBuySuccess_;
  int64_t lastBuyFrame_ = -1;
  // Set while this row's ad is on screen; shared with the ad's callback, which may outlive the row.
  std::shared_ptr<bool> waitingForAd_ = std::make_shared<bool>(false);
};

}  // namespace game

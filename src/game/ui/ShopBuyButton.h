#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/PriceInfo.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class CurrencyCostItemUI;

// A row's buy button: shows how the row is paid (free, an ad, or a price) and hands its price to
// onBuy when pressed. A row with no currency the game can take (a pack sold for money) says it is
// not sold here and cannot be pressed.
class ShopBuyButton : public engine::Component {
 public:
  engine::Handle<engine::Button> buttonComponent;
  PriceInfo priceInfo;
  engine::Handle<CurrencyCostItemUI> priceItemUi;
  engine::Handle<engine::GameObject> freeZone;
  engine::Handle<engine::GameObject> adsZone;
  engine::Handle<engine::GameObject> currencyZone;
  engine::Handle<engine::GameObject> notForSaleZone;
  engine::Handle<engine::GameObject> showWhenHasOldPrice;
  std::function<void(PriceInfo)> onBuy;

  void Load(const PriceInfo& price, std::function<void(PriceInfo)> buy);
  void OnClick();

 protected:
  void Awake() override;
};

}  // namespace game

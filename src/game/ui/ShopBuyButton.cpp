/*
 * Load turns the price's currency into one visible zone and a pressable state, and stores the
 * price and callback for OnClick to use later. Taking the payment is left to onBuy.
 */
#include "game/ui/ShopBuyButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/CurrencyCostItemUI.h"

namespace game {

namespace {
void ShowIf(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void ShopBuyButton::Awake() {
  // Added once here and reading onBuy at press time, so loading the button again swaps the
  // callback without stacking listeners.
  if (engine::Button* b = buttonComponent.Get()) b->onClick.AddListener([this] { OnClick(); });
}

void ShopBuyButton::Load(const PriceInfo& price, std::function<void(PriceInfo)> buy) {
  using C = PriceInfo::Currency;
  priceInfo = price;
  onBuy = std::move(buy);
  const bool paid = price.currency == C::gem || price.currency == C::wood;
  ShowIf(freeZone.Get(), price.currency == C::free);
  ShowIf(adsZone.Get(), price.currency == C::ads);
  ShowIf(currencyZone.Get(), paid);
  ShowIf(notForSaleZone.Get(), !paid && price.currency != C::free && price.currency != C::ads);
  ShowIf(showWhenHasOldPrice.Get(), false);
  if (engine::Button* b = buttonComponent.Get()) b->interactable = paid || price.currency == C::free || price.currency == C::ads;
  if (CurrencyCostItemUI* cost = priceItemUi.Get()) {
    if (paid) {
      cost->Load(price);
    } else {
      // The button can be loaded again, so a price drawn by an earlier paid load has to go.
      cost->Hide();
    }
  }
}

void ShopBuyButton::OnClick() {
  if (onBuy) onBuy(priceInfo);
}

}  // namespace game

/*
 * Dresses the offer for one booster and turns a press on either price button into a payment. Both
 * buttons report to OnBuySuccess, which hands the price to payment_; Bought runs from the callback
 * given there and passes the price on to the caller.
 */
#include "game/ui/PopupBuyPreBooster.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceController.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/TopCanvas.h"

namespace game {

void PopupBuyPreBooster::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Skip(); });
}

void PopupBuyPreBooster::OnDestroy() {
  BasePopup::OnDestroy();
  payment_.Forget();
}

void PopupBuyPreBooster::Show(ItemType itemType, std::function<void()> onSkip, std::function<void(PriceInfo)> onBuy) {
  currentBooster = itemType;
  if (ResourceController* resources = ResourceController::Instance()) {
    const RewardItemSpriteData& look = resources->GetRewardSpriteData(itemType);
    if (engine::Image* image = icon.Get()) {
      image->color = look.icon.fill;
      if (const engine::RectTransform* rect = image->rectTransform()) {
        // Roundness is a share of the shorter side: 0.5 on a 100 by 60 icon gives a radius of 30.
        image->cornerRadius = look.icon.roundness * std::min(rect->sizeDelta.x, rect->sizeDelta.y);
      }
    }
    if (engine::Text* mark = iconMark.Get()) mark->text = look.icon.mark;
    if (engine::Text* name = nameText.Get()) name->text = "<b>" + look.name + "</b>";
  }
  onSkipCallback = std::move(onSkip);
  onBuyCallback = std::move(onBuy);
  // Prices are made only when absent, so values already in these fields are kept from one Show to
  // the next.
  if (!adsPriceInfo) adsPriceInfo = PriceInfo(PriceInfo::Currency::ads, 0);
  if (!gemPriceInfo) gemPriceInfo = PriceInfo(PriceInfo::Currency::gem, GemPrice);
  if (ShopBuyButton* ad = watchAdsBtn.Get()) ad->Load(*adsPriceInfo, [this](PriceInfo price) { OnBuySuccess(price); });
  if (ShopBuyButton* gem = gemBtn.Get()) gem->Load(*gemPriceInfo, [this](PriceInfo price) { OnBuySuccess(price); });
  BasePopup::Show();
}

void PopupBuyPreBooster::Skip() {
  if (onSkipCallback) onSkipCallback();
  Hide();
}

void PopupBuyPreBooster::OnBuySuccess(PriceInfo price) {
  if (!IsShowing()) return;
  const engine::Handle<PopupBuyPreBooster> self(this);
  payment_.Pay(price, [self, price] {
    if (PopupBuyPreBooster* popup = self.Get()) popup->Bought(price);
  });
}

void PopupBuyPreBooster::Bought(PriceInfo price) {
  // Hides first, so a callback that shows this popup again is not followed by the hide.
  Hide();
  if (onBuyCallback) onBuyCallback(price);
}

}  // namespace game

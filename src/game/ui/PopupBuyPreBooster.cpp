#include "game/ui/PopupBuyPreBooster.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
#include "game/ui/PopupPromptGem.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/TopCanvas.h"

namespace game {

void PopupBuyPreBooster::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Skip(); });
}

void PopupBuyPreBooster::OnDestroy() {
  BasePopup::OnDestroy();
  *waitingForAd_ = false;
}

void PopupBuyPreBooster::Show(ItemType itemType, std::function<void()> onSkip, std::function<void(PriceInfo)> onBuy) {
  currentBooster = itemType;
  if (ResourceController* resources = ResourceController::Instance()) {
    const RewardItemSpriteData& look = resources->GetRewardSpriteData(itemType);
    if (engine::Image* image = icon.Get()) {
      image->color = look.icon.fill;
      if (const engine::RectTransform* rect = image->rectTransform()) {
        image->cornerRadius = look.icon.roundness * std::min(rect->sizeDelta.x, rect->sizeDelta.y);
      }
    }
    if (engine::Text* mark = iconMark.Get()) mark->text = look.icon.mark;
    if (engine::Text* name = nameText.Get()) name->text = "<b>" + look.name + "</b>";
  }
  onSkipCallback = std::move(onSkip);
  onBuyCallback = std::move(onBuy);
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
  const int64_t frame = engine::Time::FrameCount();
  if (!IsShowing() || frame == lastBuyFrame_ || *waitingForAd_) return;
  lastBuyFrame_ = frame;
  switch (price.currency) {
    case PriceInfo::Currency::gem: {
      // A price of nothing would hand the booster out for free.
      if (price.price <= 0) {
        engine::Log::Warning("[PopupBuyPreBooster] refused a gem price of " + std::to_string(price.price));
        return;
      }
      SaveController* save = SaveController::Instance();
      if (!save || !save->MinusItem(ItemType::Gem, price.price)) {
        TopCanvas* top = TopCanvas::Instance();
        if (auto* prompt = top ? TopCanvas::As<PopupPromptGem>(top->popupPromptGem.Get()) : nullptr) prompt->Show();
        return;
      }
      Bought(price);
      return;
    }
    case PriceInfo::Currency::ads: {
      *waitingForAd_ = true;
      std::shared_ptr<bool> waiting = waitingForAd_;
      const engine::Handle<PopupBuyPreBooster> self(this);
      AdHelper::ShowReward([waiting, self, price](bool rewarded) {
        *waiting = false;
        if (PopupBuyPreBooster* popup = self.Get(); popup && rewarded) popup->Bought(price);
      });
      return;
    }
    default:
      return;
  }
}

void PopupBuyPreBooster::Bought(PriceInfo price) {
  Hide();
  if (onBuyCallback) onBuyCallback(price);
}

}  // namespace game

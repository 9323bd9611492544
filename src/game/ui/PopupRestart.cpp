#include "game/ui/PopupRestart.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "game/economy/ItemType.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
#include "game/ui/PopupPromptGem.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/TopCanvas.h"

namespace game {
namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void PopupRestart::Awake() {
  if (engine::Button* skip = skipButton.Get()) skip->onClick.AddListener([this] { Skip(); });
  if (engine::Button* retry = retryButton.Get()) retry->onClick.AddListener([this] { Retry(); });
}

void PopupRestart::OnDestroy() {
  BasePopup::OnDestroy();
  *waitingForAd_ = false;
}

void PopupRestart::Show(std::function<void()> onSkip, std::function<void()> onBuy) {
  onSkipCallback = std::move(onSkip);
  onBuyCallback = std::move(onBuy);
  if (!adsPriceInfo) adsPriceInfo = PriceInfo(PriceInfo::Currency::ads, 0);
  if (!gemPriceInfo) gemPriceInfo = PriceInfo(PriceInfo::Currency::gem, GemPrice);
  if (ShopBuyButton* ad = watchAdsBtn.Get()) ad->Load(*adsPriceInfo, [this](PriceInfo price) { OnBuySuccess(price); });
  if (ShopBuyButton* gem = gemBtn.Get()) gem->Load(*gemPriceInfo, [this](PriceInfo price) { OnBuySuccess(price); });
  SaveController* save = SaveController::Instance();
  const int gems = save ? save->GetItem(ItemType::Gem) : 0;
  offersRetry_ = !AdHelper::IsRewardReady() && gems < gemPriceInfo->price;
  SetShown(watchAdsBtn ? watchAdsBtn->gameObject() : nullptr, !offersRetry_);
  SetShown(gemBtn ? gemBtn->gameObject() : nullptr, !offersRetry_);
  SetShown(retryButton ? retryButton->gameObject() : nullptr, offersRetry_);
  BasePopup::Show();
}

void PopupRestart::Skip() {
  if (!IsShowing() || *waitingForAd_) return;
  std::function<void()> skip = std::exchange(onSkipCallback, nullptr);
  onBuyCallback = nullptr;
  Hide();
  if (skip) skip();
}

void PopupRestart::Retry() {
  if (!IsShowing() || !offersRetry_ || *waitingForAd_) return;
  Bought();
}

void PopupRestart::OnBuySuccess(PriceInfo price) {
  const int64_t frame = engine::Time::FrameCount();
  if (!IsShowing() || frame == lastBuyFrame_ || *waitingForAd_) return;
  lastBuyFrame_ = frame;
  switch (price.currency) {
    case PriceInfo::Currency::gem: {
      if (price.price <= 0) {
        engine::Log::Warning("[PopupRestart] refused a gem price of " + std::to_string(price.price));
        return;
      }
      SaveController* save = SaveController::Instance();
      if (!save || !save->MinusItem(ItemType::Gem, price.price)) {
        TopCanvas* top = TopCanvas::Instance();
        if (auto* prompt = top ? TopCanvas::As<PopupPromptGem>(top->popupPromptGem.Get()) : nullptr) prompt->Show();
        return;
      }
      Bought();
      return;
    }
    case PriceInfo::Currency::ads: {
      *waitingForAd_ = true;
      std::shared_ptr<bool> waiting = waitingForAd_;
      const engine::Handle<PopupRestart> self(this);
      AdHelper::ShowReward([waiting, self](bool rewarded) {
        *waiting = false;
        if (PopupRestart* popup = self.Get(); popup && rewarded && popup->IsShowing()) popup->Bought();
      });
      return;
    }
    default:
      return;
  }
}

void PopupRestart::Bought() {
  std::function<void()> buy = std::exchange(onBuyCallback, nullptr);
  onSkipCallback = nullptr;
  Hide();
  if (buy) buy();
}

}  // namespace game

#include "game/ui/PopupOutOfTime.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/common/Utils.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
#include "game/ui/PopupPromptGem.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/TopCanvas.h"

namespace game {

std::string PopupOutOfTime::OfferCaption(int seconds) { return "Get more " + std::to_string(seconds) + "s"; }

void PopupOutOfTime::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { OnCloseButton(); });
  if (engine::GameObject* retry = retryButton.Get()) {
    if (auto* button = retry->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnRetryButton(); });
  }
}

void PopupOutOfTime::OnDestroy() {
  BasePopup::OnDestroy();
  showClose_.Kill();
  *waitingForAd_ = false;
}

void PopupOutOfTime::Show(std::function<void(PriceInfo, int)> onReceiveMore, std::function<void()> onQuit,
                          std::function<void()> onRetry) {
  for (const auto& close : closeButtons) Quarn::Common::Utils::SetActiveEx(close.Get(), false);
  showClose_.Kill();
  const engine::Handle<PopupOutOfTime> self(this);
  showClose_ = engine::Tweens::DelayedCall(
      CloseDelaySeconds,
      [self] {
        if (PopupOutOfTime* popup = self.Get()) {
          for (const auto& close : popup->closeButtons) Quarn::Common::Utils::SetActiveEx(close.Get(), true);
        }
      },
      true);
  onReceiveMoreCb = std::move(onReceiveMore);
  onQuit_ = std::move(onQuit);
  onRetry_ = std::move(onRetry);
  BasePopup::Show();
  for (size_t i = 0; i < buyData.size(); ++i) {
    if (i < buyTexts.size()) {
      if (engine::Text* text = buyTexts[i].Get()) text->text = OfferCaption(buyData[i].timeAsSecond);
    }
    if (i < buyButtons.size()) {
      if (ShopBuyButton* button = buyButtons[i].Get()) button->Load(buyData[i].priceInfo, [self, i](PriceInfo) {
        if (PopupOutOfTime* popup = self.Get()) popup->OnBuy(i);
      });
    }
  }
  Quarn::Common::Utils::SetActiveEx(retryButton.Get(), onRetry_ && NoOfferCanBeTaken());
}

bool PopupOutOfTime::NoOfferCanBeTaken() const {
  if (AdHelper::IsRewardReady()) return false;
  SaveController* save = SaveController::Instance();
  const int gems = save ? save->GetItem(ItemType::Gem) : 0;
  for (const BuyTimeData& offer : buyData) {
    if (offer.priceInfo.currency == PriceInfo::Currency::gem && offer.priceInfo.price > 0 && gems >= offer.priceInfo.price) {
      return false;
    }
  }
  return true;
}

void PopupOutOfTime::OnBuy(size_t offer) {
  const int64_t frame = engine::Time::FrameCount();
  if (offer >= buyData.size() || !IsShowing() || frame == lastBuyFrame_ || *waitingForAd_) return;
  lastBuyFrame_ = frame;
  const PriceInfo price = buyData[offer].priceInfo;
  switch (price.currency) {
    case PriceInfo::Currency::gem: {
      // A price of nothing would hand the time out for free.
      if (price.price <= 0) {
        engine::Log::Warning("[PopupOutOfTime] refused a gem price of " + std::to_string(price.price));
        return;
      }
      SaveController* save = SaveController::Instance();
      if (!save || !save->MinusItem(ItemType::Gem, price.price)) {
        TopCanvas* top = TopCanvas::Instance();
        if (auto* prompt = top ? TopCanvas::As<PopupPromptGem>(top->popupPromptGem.Get()) : nullptr) prompt->Show();
        return;
      }
      Bought(offer);
      return;
    }
    case PriceInfo::Currency::ads: {
      *waitingForAd_ = true;
      std::shared_ptr<bool> waiting = waitingForAd_;
      const engine::Handle<PopupOutOfTime> self(this);
      AdHelper::ShowReward([waiting, self, offer](bool rewarded) {
        *waiting = false;
        if (PopupOutOfTime* popup = self.Get(); popup && rewarded && popup->IsShowing()) popup->Bought(offer);
      });
      return;
    }
    default:
      return;
  }
}

void PopupOutOfTime::Bought(size_t offer) {
  const BuyTimeData bought = buyData[offer];
  Hide();
  if (onReceiveMoreCb) onReceiveMoreCb(bought.priceInfo, bought.timeAsSecond);
}

void PopupOutOfTime::OnCloseButton() {
  if (*waitingForAd_) return;
  std::function<void()> quit = std::move(onQuit_);
  onQuit_ = nullptr;
  onRetry_ = nullptr;
  if (quit) quit();
  Hide();
  if (TopCanvas* top = TopCanvas::Instance()) top->ShowMainMenu();
}

void PopupOutOfTime::OnRetryButton() {
  if (*waitingForAd_) return;
  std::function<void()> retry = std::move(onRetry_);
  onQuit_ = nullptr;
  onRetry_ = nullptr;
  Hide();
  if (retry) retry();
}

}  // namespace game

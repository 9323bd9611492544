/*
 * Opens an out-of-time offer, takes payment for the chosen one and reports the outcome through one
 * of three callbacks. Show stores the callbacks, starts the close delay and gives each buy button
 * its own offer index. A tap then runs OnBuy, the payment and Bought in turn. Closing and retrying
 * are both refused while an ad is pending, so a payment under way keeps its callback.
 */
#include "game/ui/PopupOutOfTime.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Utils.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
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
  payment_.Forget();
}

void PopupOutOfTime::Show(std::function<void(PriceInfo, int)> onReceiveMore, std::function<void()> onQuit,
                          std::function<void()> onRetry) {
  for (const auto& close : closeButtons) Quarn::Common::Utils::SetActiveEx(close.Get(), false);
  showClose_.Kill();
  // The delayed call and the button callbacks can outlive this popup, so they hold a handle and
  // look it up again instead of keeping a raw pointer.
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
  // Retry needs a callback as well as unpayable offers. Without one the button stays hidden.
  Quarn::Common::Utils::SetActiveEx(retryButton.Get(), onRetry_ && NoOfferCanBeTaken());
}

// A ready ad settles it at once; otherwise one affordable gem offer is enough. With no ad and 8
// gems, offers at 10 and 20 give true, while an offer at 5 gives false.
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
  if (offer >= buyData.size() || !IsShowing()) return;
  const engine::Handle<PopupOutOfTime> self(this);
  payment_.Pay(buyData[offer].priceInfo, [self, offer] {
    // The answer can come after an ad, so the popup must still exist and be showing before
    // anything is granted.
    if (PopupOutOfTime* popup = self.Get(); popup && popup->IsShowing()) popup->Bought(offer);
  });
}

void PopupOutOfTime::Bought(size_t offer) {
  // Copied so that the price and seconds stay valid whatever the callback does to buyData. Hiding
  // first lets the callback open this popup again.
  const BuyTimeData bought = buyData[offer];
  Hide();
  if (onReceiveMoreCb) onReceiveMoreCb(bought.priceInfo, bought.timeAsSecond);
}

void PopupOutOfTime::OnCloseButton() {
  if (payment_.WaitingForAd()) return;
  std::function<void()> quit = std::move(onQuit_);
  // A moved-from function has no guaranteed state, so it is cleared explicitly to keep a later
  // press from quitting again.
  onQuit_ = nullptr;
  onRetry_ = nullptr;
  if (quit) quit();
  Hide();
  if (TopCanvas* top = TopCanvas::Instance()) top->ShowMainMenu();
}

void PopupOutOfTime::OnRetryButton() {
  if (payment_.WaitingForAd()) return;
  std::function<void()> retry = std::move(onRetry_);
  onQuit_ = nullptr;
  onRetry_ = nullptr;
  Hide();
  if (retry) retry();
}

}  // namespace game

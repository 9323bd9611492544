/*
 * Offers a paid replay, a free one or a skip, and runs exactly one of the two callbacks for the
 * way chosen. Show decides between the prices and the free retry, and that decision holds until
 * the next Show. Paid and free replays both end in Bought, which clears both callbacks and hides
 * the popup before calling out.
 */
#include "game/ui/PopupRestart.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/ItemType.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/TopCanvas.h"

namespace game {
namespace {

// Leaves an object alone when it is already in the wanted state.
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
  payment_.Forget();
}

void PopupRestart::Show(std::function<void()> onSkip, std::function<void()> onBuy) {
  onSkipCallback = std::move(onSkip);
  onBuyCallback = std::move(onBuy);
  // Prices set beforehand are kept; only empty ones get the defaults.
  if (!adsPriceInfo) adsPriceInfo = PriceInfo(PriceInfo::Currency::ads, 0);
  if (!gemPriceInfo) gemPriceInfo = PriceInfo(PriceInfo::Currency::gem, GemPrice);
  if (ShopBuyButton* ad = watchAdsBtn.Get()) ad->Load(*adsPriceInfo, [this](PriceInfo price) { OnBuySuccess(price); });
  if (ShopBuyButton* gem = gemBtn.Get()) gem->Load(*gemPriceInfo, [this](PriceInfo price) { OnBuySuccess(price); });
  SaveController* save = SaveController::Instance();
  const int gems = save ? save->GetItem(ItemType::Gem) : 0;
  // With no ad ready and a price of 10, 9 gems give the free retry, while 10 gems keep both prices
  // on show.
  offersRetry_ = !AdHelper::IsRewardReady() && gems < gemPriceInfo->price;
  SetShown(watchAdsBtn ? watchAdsBtn->gameObject() : nullptr, !offersRetry_);
  SetShown(gemBtn ? gemBtn->gameObject() : nullptr, !offersRetry_);
  SetShown(retryButton ? retryButton->gameObject() : nullptr, offersRetry_);
  BasePopup::Show();
}

void PopupRestart::Skip() {
  if (!IsShowing() || payment_.WaitingForAd()) return;
  std::function<void()> skip = std::exchange(onSkipCallback, nullptr);
  onBuyCallback = nullptr;
  Hide();
  if (skip) skip();
}

void PopupRestart::Retry() {
  // The free path takes no payment, so it also requires that this Show really offered it.
  if (!IsShowing() || !offersRetry_ || payment_.WaitingForAd()) return;
  Bought();
}

void PopupRestart::OnBuySuccess(PriceInfo price) {
  if (!IsShowing()) return;
  const engine::Handle<PopupRestart> self(this);
  payment_.Pay(price, [self] {
    // Payment may finish after the popup has closed or gone, and then it must not start a replay.
    if (PopupRestart* popup = self.Get(); popup && popup->IsShowing()) popup->Bought();
  });
}

void PopupRestart::Bought() {
  std::function<void()> buy = std::exchange(onBuyCallback, nullptr);
  onSkipCallback = nullptr;
  Hide();
  if (buy) buy();
}

}  // namespace game

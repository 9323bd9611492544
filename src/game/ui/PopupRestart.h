#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "game/economy/PriceInfo.h"
#include "game/ui/OfferPayment.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ShopBuyButton;

// Asked when the player restarts a map's hard level: pay (a rewarded ad or 10 gems) to play the hard
// level again, or skip and start the map over. When no ad can be shown and the gems do not reach the
// price, a free retry of the same level takes the place of both prices, so playing offline never
// throws the map back to its start. A second tap in the same frame or while the ad plays buys nothing.
class PopupRestart : public BasePopup {
 public:
  static constexpr int GemPrice = 10;

  std::function<void()> onSkipCallback;
  std::function<void()> onBuyCallback;
  engine::Handle<ShopBuyButton> watchAdsBtn;
  engine::Handle<ShopBuyButton> gemBtn;
  engine::Handle<engine::Button> skipButton;
  engine::Handle<engine::Button> retryButton;
  std::optional<PriceInfo> adsPriceInfo;
  std::optional<PriceInfo> gemPriceInfo;

  void Show(std::function<void()> onSkip, std::function<void()> onBuy);
  using BasePopup::Show;
  void Skip();
  // The free replay offered when neither price can be paid.
  void Retry();
  void OnBuySuccess(PriceInfo price);
  // Whether the free replay is on offer in place of the prices.
  bool OffersFreeRetry() const { return offersRetry_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bought();

  bool offersRetry_ = false;
  OfferPayment payment_{"PopupRestart"};
};

}  // namespace game

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "game/economy/ItemType.h"
#include "game/economy/PriceInfo.h"
#include "game/ui/OfferPayment.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ShopBuyButton;

// Offers more of a pre-level booster: a rewarded ad or 10 gems. It takes the price and hands it on;
// what the price buys is the caller's to grant. Too few gems open the gem prompt, an ad that gives no
// reward costs and grants nothing, and a second tap in the same frame or while the ad plays buys
// nothing more.
class PopupBuyPreBooster : public BasePopup {
 public:
  static constexpr int GemPrice = 10;

  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> iconMark;
  engine::Handle<engine::Text> nameText;
  ItemType currentBooster = ItemType::None;
  engine::Handle<ShopBuyButton> watchAdsBtn;
  engine::Handle<ShopBuyButton> gemBtn;
  std::optional<PriceInfo> adsPriceInfo;
  std::optional<PriceInfo> gemPriceInfo;
  std::function<void()> onSkipCallback;
  std::function<void(PriceInfo)> onBuyCallback;

  void Show(ItemType itemType, std::function<void()> onSkip, std::function<void(PriceInfo)> onBuy);
  using BasePopup::Show;
  void Skip();
  void OnBuySuccess(PriceInfo price);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bought(PriceInfo price);

  OfferPayment payment_{"PopupBuyPreBooster"};
};

}  // namespace game

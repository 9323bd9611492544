#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/ui/BasePopup.h"
#include "game/ui/OfferPayment.h"
#include "game/ui/BuyTimeData.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ShopBuyButton;

// Opens when a timed level runs out of time: more seconds for gems or for a rewarded ad. Its way out
// shows only after a pause, so a tap meant for the board does not throw the level away. When neither
// offer can be taken (no ad ready, too few gems for every gem offer), it also offers to play the
// level again.
class PopupOutOfTime : public BasePopup {
 public:
  static constexpr float CloseDelaySeconds = 2;  // real time

  std::vector<BuyTimeData> buyData;
  std::vector<engine::Handle<engine::Text>> buyTexts;  // one per offer
  std::vector<engine::Handle<ShopBuyButton>> buyButtons;  // one per offer
  std::vector<engine::Handle<engine::GameObject>> closeButtons;
  engine::Handle<engine::GameObject> retryButton;
  std::function<void(PriceInfo, int)> onReceiveMoreCb;

  // `onReceiveMore` gets the price paid and the seconds bought; `onQuit` leaves the level before the
  // main menu shows; `onRetry` plays the level again.
  void Show(std::function<void(PriceInfo, int)> onReceiveMore, std::function<void()> onQuit, std::function<void()> onRetry);
  using BasePopup::Show;
  void OnCloseButton();
  void OnRetryButton();
  // "Get more {0}s".
  static std::string OfferCaption(int seconds);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBuy(size_t offer);
  void Bought(size_t offer);
  // No ad can be shown and every gem offer costs more than the player has.
  bool NoOfferCanBeTaken() const;

  std::function<void()> onQuit_;
  std::function<void()> onRetry_;
  engine::Tween showClose_;
  OfferPayment payment_{"PopupOutOfTime"};
};

}  // namespace game

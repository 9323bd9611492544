/*
 * Turns a button press into at most one payment, either gems taken at once or a rewarded ad that
 * pays later. Pay first turns away repeated presses, then branches on the currency. The flag for a
 * running ad is shared with the ad's callback, so the callback can clear it after this object is
 * gone.
 */
#include "game/ui/OfferPayment.h"

#include <utility>

#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/economy/ItemType.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
#include "game/ui/PopupPromptGem.h"
#include "game/ui/TopCanvas.h"

namespace game {

bool OfferPayment::Pay(const PriceInfo& price, std::function<void()> paid) {
  const int64_t frame = engine::Time::FrameCount();
  if (frame == lastPressFrame_ || *waitingForAd_) return false;
  // Recorded before the currency is looked at, so a refused press also uses up its frame.
  lastPressFrame_ = frame;
  switch (price.currency) {
    case PriceInfo::Currency::gem: {
      // A price of nothing would hand the offer out for free.
      if (price.price <= 0) {
        engine::Log::Warning("[" + owner_ + "] refused a gem price of " + std::to_string(price.price));
        return false;
      }
      SaveController* save = SaveController::Instance();
      // MinusItem both checks and takes the gems; when it fails, nothing was taken and the gem
      // prompt opens instead.
      if (!save || !save->MinusItem(ItemType::Gem, price.price)) {
        TopCanvas* top = TopCanvas::Instance();
        if (auto* prompt = top ? TopCanvas::As<PopupPromptGem>(top->popupPromptGem.Get()) : nullptr) prompt->Show();
        return false;
      }
      if (paid) paid();
      return true;
    }
    case PriceInfo::Currency::ads: {
      *waitingForAd_ = true;
      // The flag goes up before the ad is asked for, so a callback that runs at once still leaves
      // it down. It comes down whether or not the ad rewards.
      AdHelper::ShowReward([waiting = waitingForAd_, paid = std::move(paid)](bool rewarded) {
        *waiting = false;
        if (rewarded && paid) paid();
      });
      // True here means the ad was asked for; `paid` waits for the reward.
      return true;
    }
    default:
      return false;
  }
}

}  // namespace game

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/economy/PriceInfo.h"

namespace game {

// Pays for an offer at most once a press: a gem price through the save record (too few gems open the
// gem prompt and take nothing), an ad through a rewarded ad. A second press in the same frame, or any
// press while the ad plays, pays nothing.
class OfferPayment {
 public:
  explicit OfferPayment(std::string_view owner) : owner_(owner) {}

  bool WaitingForAd() const { return *waitingForAd_; }
  // A popup shown afresh no longer waits for an ad it showed before.
  void Forget() { *waitingForAd_ = false; }
  // Pays `price`; `paid` runs once it is paid, for an ad only when the ad rewards (it may run after the
  // owner is gone, so it checks its own handle). False when this press pays nothing.
  bool Pay(const PriceInfo& price, std::function<void()> paid);

 private:
  std::string owner_;
  int64_t lastPressFrame_ = -1;
  // Shared with the ad's callback, which may outlive the owner.
  std::shared_ptr<bool> waitingForAd_ = std::make_shared<bool>(false);
};

}  // namespace game

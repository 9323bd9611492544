#pragma once
#include "game/services/AdService.h"

namespace game {

// The ad network of a machine with no ad to give: every request is answered at once as not filled,
// so play goes straight on.
class NoFillAds final : public AdService {
 public:
  void ShowBanner() override;
  void ShowInterstitial(std::string_view placement, std::function<void(bool shown)> done) override;
  bool AppOpenAdsOn() const override { return false; }

  int requests = 0;  // interstitial requests answered, for the developer log
};

}  // namespace game

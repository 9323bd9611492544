/*
 * Decides from the current placement context whether a request reaches the mediation layer or is
 * answered on the spot. Test builds skip banners and interstitials, and rewards are granted
 * without an ad there or when the context allows it.
 */
#include "game/services/AdHelper.h"

#include <utility>

#include "game/services/AdMediationManager.h"
#include "game/services/AdPlacementContext.h"

namespace game {
namespace {

// Without a context the build counts as a normal one, so ads are requested.
bool TestBuild() {
  const AdPlacementContext* context = AdPlacementContext::Current();
  return context && context->IsTestBuild();
}

}  // namespace

void AdHelper::ShowBanner() {
  if (!TestBuild()) AdMediationManager::ShowBannerAd();
}

void AdHelper::ShowInterstitial(std::function<void()> callback) {
  if (TestBuild()) {
    if (callback) callback();
    return;
  }
  AdMediationManager::ShowInterstitialAd([callback = std::move(callback)](bool shown) {
    // Listeners hear of the ad before the caller goes on; when none was shown, only the callback
    // runs.
    if (shown) OnInterstitialAdShow.Invoke();
    if (callback) callback();
  });
}

bool AdHelper::IsRewardReady() {
  const AdPlacementContext* context = AdPlacementContext::Current();
  return TestBuild() || (context && context->GrantsRewardsWithoutAds()) || AdMediationManager::IsRewardedAdReady();
}

void AdHelper::ShowReward(std::function<void(bool rewarded)> callback) {
  AdPlacementContext* context = AdPlacementContext::Current();
  if (TestBuild() || (context && context->GrantsRewardsWithoutAds())) {
    if (callback) callback(true);
    return;
  }
  if (!AdMediationManager::IsRewardedAdReady()) {
    if (context) context->ShowToast(AdNotReadyToast);
    // Asks for one, so the next offer may find it ready.
    AdMediationManager::ShowRewardedAd(nullptr);
    // The request above carries no callback, so this is the only answer the caller gets.
    if (callback) callback(false);
    return;
  }
  AdMediationManager::ShowRewardedAd(std::move(callback));
}

}  // namespace game

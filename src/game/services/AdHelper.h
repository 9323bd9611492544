#pragma once
#include <functional>

#include "engine/ui/UiEvent.h"

namespace game {

// The game's front door to ads: the mediation layer with the build's rules on top. A test build
// shows none and goes straight on.
class AdHelper {
 public:
  static constexpr const char* AdNotReadyToast = "Ad not ready!";

  AdHelper() = delete;

  // Raised after an interstitial was on screen.
  static inline engine::UiEvent<> OnInterstitialAdShow;

  static void ShowBanner();
  // `callback` runs once, when the interstitial has closed or at once when none shows.
  static void ShowInterstitial(std::function<void()> callback);
  // `callback` runs once: true when the reward is earned (or granted without an ad), false when no ad
  // could be shown, it failed, or it was closed early. With none ready the player sees a toast.
  static void ShowReward(std::function<void(bool rewarded)> callback);
  // Whether ShowReward would grant now: an ad is ready, or this build grants without one.
  static bool IsRewardReady();
};

}  // namespace game

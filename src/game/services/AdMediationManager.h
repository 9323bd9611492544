#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UiEvent.h"
#include "game/common/Singleton.h"
#include "game/services/AdNetwork.h"

namespace game {

// The game's mediation layer over the ad network of this run: it loads each kind of ad, retries
// failed loads with back-off, rotates between ad units, keeps interstitials apart and counts what was
// shown. Every operation is on the one instance and does nothing without it or without a network.
class AdMediationManager : public Singleton<AdMediationManager>, public AdNetworkListener {
 public:
  static constexpr const char* LogPrefix = "[AdMediationManager] ";
  static constexpr std::string_view PlatformName = "LocalMediation";
  static constexpr int AdCountToChangeAdUnit = 2;
  // Retries wait 2^min(this, attempt) seconds.
  static constexpr int MaxRetryExponent = 6;
  static constexpr float AppOpenReArmSeconds = 2;
  static constexpr double AppOpenAwaySeconds = 10;
  static constexpr const char* TotalInterstitialKey = "TOTAL_INTERS";
  static constexpr const char* TotalRewardedKey = "TOTAL_RV";
  static constexpr const char* TotalAppOpenKey = "TOTAL_AOA";

  std::string SDKKey;
  std::vector<std::string> AndroidAppOpenAdIds, AndroidBannerIds, AndroidInterstitialIds, AndroidRewardedAdIds;
  std::vector<std::string> iOSAppOpenAdIds, iOSBannerIds, iOSInterstitialIds, iOSRewardedAdIds;

  std::vector<std::string> AppOpenAdIds, BannerIds, InterstitialIds, RewardedAdIds;
  int currentAppOpenAdIndex = 0, currentBannerIndex = 0, currentInterstitialIndex = 0, currentRewardedAdIndex = 0;
  std::string currentAppOpenAdId, currentBannerId, currentInterstitialId, currentRewardedAdId;
  int AppOpenAdCount = 0, BannerCount = 0, InterstitialCount = 0, RewardedAdCount = 0;

  bool IsAppOpenAdEnabled = false;
  bool IsAppOpenAdAllowedToShow = true;
  bool isGameOpen = true;
  bool isAppOpenAdJustShown = false;
  engine::DateTime lastPausedTime = engine::DateTime::MinValue;

  int Interstitial_RetryAttempt = 0;
  int RewardedAd_RetryAttempt = 0;

  // The pending continuations: each is called once and cleared.
  std::function<void(bool shown)> OnInterstitialAdClosed;
  std::function<void(bool rewarded)> OnRewardedAdSucceeded;
  engine::UiEvent<> OnAppOpenAdClosed;
  engine::UiEvent<> OnRewardedAdLoaded;
  engine::UiEvent<> OnBannerAdLoaded;

  int InterstitialFrequency = 30;  // seconds on the device clock
  engine::DateTime lastInterstitialShownTime = engine::DateTime::MinValue;

  int totalInterstitialAds = 0, totalRewardedAds = 0, totalAppOpenAds = 0;

  static void Initialize(bool appOpen, bool banner, bool interstitial, bool rewarded);
  static void ShowBannerAd();
  static void HideBannerAd();
  // Screen pixels the banner takes at the bottom; 0 before the network has started.
  static float GetBannerHeight();
  // Calls onClose once: true when an interstitial was on screen, false when none could be shown.
  static void ShowInterstitialAd(std::function<void(bool shown)> onClose);
  // Calls onDone once: true when the ad was watched to its reward, false in every other case.
  static void ShowRewardedAd(std::function<void(bool rewarded)> onDone);
  static bool IsRewardedAdReady();
  static void ShowAppOpenAd();
  static bool IsAppOpenAdReady();
  static void AllowAppOpenAd(bool allow);
  static void ShowMediationDebugger();
  // The seconds a failed load waits before the next request.
  static float RetryDelaySeconds(int attempt);

  // AdNetworkListener
  void OnNetworkInitialized() override;
  void OnAdLoaded(AdKind kind, const std::string& unit) override;
  void OnAdLoadFailed(AdKind kind, const std::string& unit, int errorCode) override;
  void OnAdDisplayed(AdKind kind, const std::string& unit) override;
  void OnAdDisplayFailed(AdKind kind, const std::string& unit, int errorCode) override;
  void OnAdClicked(AdKind kind, const std::string& unit) override;
  void OnAdHidden(AdKind kind, const std::string& unit) override;
  void OnAdRevenuePaid(AdKind kind, const AdRevenueInfo& info) override;
  void OnRewardReceived(const std::string& unit) override;

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  struct Kind {
    bool wanted = false;      // asked for at Initialize
    bool registered = false;  // its notices are handled
    bool retryPending = false;
  };
  Kind& KindOf(AdKind kind) { return kinds_[static_cast<size_t>(kind)]; }
  void SetUpKind(AdKind kind);
  void Request(AdKind kind);
  void RequestLater(AdKind kind, int attempt);
  engine::Routine RetryAfter(AdKind kind, float seconds);
  engine::Routine ReArmAppOpen(float seconds);
  void CreateBanner();
  // When `count` has reached the limit: reset it and move to the next unit. True when the unit changed.
  static bool Rotate(int& count, int limit, int& index, const std::vector<std::string>& ids, std::string& id);
  void CountShown(AdKind kind);
  void StoreTotal(const char* key, int value);
  // Only the count that moved is tested, so a milestone is logged once.
  void CheckMilestones(AdKind shown);
  bool IsNetworkReady() const;
  void FinishRewarded(bool rewarded);

  std::array<Kind, 4> kinds_{};
  bool initializeRequested_ = false;
  bool networkInitialized_ = false;
  bool bannerCreated_ = false;
  bool rewardGranted_ = false;
  engine::RoutineId reArmRoutine_ = 0;
};

}  // namespace game

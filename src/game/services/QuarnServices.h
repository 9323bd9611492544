#pragma once
#include "game/common/Singleton.h"

namespace game {

class AttributionManager;
class CloudAnalyticsManager;
class DesignAnalyticsManager;
class EventAnalyticsManager;
class SocialSdkManager;

// Starts the outside services once, in a fixed order, while the game loads. It is one object kept
// across scene loads, and the service components are its children.
class QuarnServices final : public Singleton<QuarnServices> {
 public:
  static constexpr const char* LogPrefix = "[QuarnServices] ";

  // This launch is the first ever on the device (no "first_open" in the key-value store).
  static inline bool IsFirstOpen = false;
  // The ad formats the mediation layer is started with.
  static inline bool adConfigAppOpen = true;
  static inline bool adConfigBanner = true;
  static inline bool adConfigInterstitial = true;
  static inline bool adConfigRewarded = true;

  static void SetAdConfig(bool appOpen, bool banner, bool interstitial, bool rewarded);

  // Connectivity, attribution, the second and third analytics services, the primary one, the
  // social SDK, ad mediation, the first-launch records and the launch count, in that order; once.
  void Initialize();

  AttributionManager* attributionManager() const;
  EventAnalyticsManager* eventAnalyticsManager() const;
  DesignAnalyticsManager* designAnalyticsManager() const;
  SocialSdkManager* socialSdkManager() const;
  CloudAnalyticsManager* cloudAnalyticsManager() const;

 private:
  static void LogStep(const char* component);
  // Connectivity and ad mediation are started by their own components, which hook in here.
  void InitializeInternetChecker();
  void InitializeAdMediation();
  static void TrackFirstLaunch();

  bool initialized_ = false;
};

}  // namespace game

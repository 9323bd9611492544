/*
 * Brings up the service components found among this object's children, then records the launch.
 * Initialize runs its steps one after another, and a component that is not found is skipped
 * without stopping the rest. The ad flags are static and are read when mediation starts, so
 * SetAdConfig has to come before Initialize. The launch records come last because they are sent
 * through the analytics services started earlier.
 */
#include "game/services/QuarnServices.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/util/Log.h"
#include "game/services/AdMediationManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionManager.h"
#include "game/services/CloudAnalyticsManager.h"
#include "game/services/DesignAnalyticsManager.h"
#include "game/services/EventAnalyticsManager.h"
#include "game/services/InternetChecker.h"
#include "game/services/SocialSdkManager.h"

namespace game {
namespace {

// The key's presence alone marks a device that has launched before; the stored number is not read
// here.
constexpr const char* FirstOpenKey = "first_open";

}  // namespace

// Only stores the flags; a call made after Initialize has reached ad mediation is not passed on to
// it from here.
void QuarnServices::SetAdConfig(bool appOpen, bool banner, bool interstitial, bool rewarded) {
  adConfigAppOpen = appOpen;
  adConfigBanner = banner;
  adConfigInterstitial = interstitial;
  adConfigRewarded = rewarded;
}

AttributionManager* QuarnServices::attributionManager() const {
  return gameObject()->GetComponentInChildren<AttributionManager>(true);
}
EventAnalyticsManager* QuarnServices::eventAnalyticsManager() const {
  return gameObject()->GetComponentInChildren<EventAnalyticsManager>(true);
}
DesignAnalyticsManager* QuarnServices::designAnalyticsManager() const {
  return gameObject()->GetComponentInChildren<DesignAnalyticsManager>(true);
}
SocialSdkManager* QuarnServices::socialSdkManager() const {
  return gameObject()->GetComponentInChildren<SocialSdkManager>(true);
}
CloudAnalyticsManager* QuarnServices::cloudAnalyticsManager() const {
  return gameObject()->GetComponentInChildren<CloudAnalyticsManager>(true);
}

// Called before each component is looked up, so the line appears in the log even when the
// component is absent.
void QuarnServices::LogStep(const char* component) { engine::Log::Info(std::string(LogPrefix) + "Initialize " + component); }

void QuarnServices::Initialize() {
  // A second start would count the launch twice and send the first-launch events again.
  if (initialized_) {
    engine::Log::Warning(std::string(LogPrefix) + "already initialised; the services start once a run");
    return;
  }
  // Set before the steps run, so a call to Initialize from within one of them is turned away too.
  initialized_ = true;
  LogStep("InternetChecker");
  InitializeInternetChecker();

  LogStep("AttributionManager");
  if (AttributionManager* attribution = attributionManager()) attribution->Initialize();

  LogStep("EventAnalyticsManager");
  if (EventAnalyticsManager* second = eventAnalyticsManager()) second->Initialize();

  LogStep("DesignAnalyticsManager");
  if (DesignAnalyticsManager* third = designAnalyticsManager()) {
    third->SubscribeToImpressions();
    third->Initialize();
  }

  LogStep("CloudAnalyticsManager");
  if (CloudAnalyticsManager* primary = cloudAnalyticsManager()) primary->Initialize();

  LogStep("SocialSdkManager");
  if (SocialSdkManager* social = socialSdkManager()) social->Initialize();

  LogStep("AdMediationManager");
  InitializeAdMediation();

  LogStep("FirstOpen");
  // Until this step IsFirstOpen still holds its default false, so a service started above cannot
  // use it to recognise a first launch.
  TrackFirstLaunch();

  LogStep("AppOpen");
  AnalyticsManager::LogAppOpen();
}

void QuarnServices::InitializeInternetChecker() {
  if (InternetChecker* checker = gameObject()->GetComponentInChildren<InternetChecker>(true)) checker->Initialize();
}

void QuarnServices::InitializeAdMediation() {
  AdMediationManager::Initialize(adConfigAppOpen, adConfigBanner, adConfigInterstitial, adConfigRewarded);
}

void QuarnServices::TrackFirstLaunch() {
  if (engine::KeyValueStore::HasKey(FirstOpenKey)) {
    IsFirstOpen = false;
    return;
  }
  // The key is stored before the events go out, so a launch that ends between the two does not
  // send them again next time.
  engine::KeyValueStore::SetInt(FirstOpenKey, 1);
  IsFirstOpen = true;
  // This method is static and has no object to search, so it reaches the services through
  // Instance; a missing one is skipped.
  if (EventAnalyticsManager* second = EventAnalyticsManager::Instance()) second->LogEvent("first_open");
  if (DesignAnalyticsManager* third = DesignAnalyticsManager::Instance()) third->LogEvent("first_open");
  for (const char* property : {"level_max", "level_art_max", "level_hard_max"}) AnalyticsManager::SetUserProperty(property, "1");
}

}  // namespace game

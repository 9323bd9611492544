/*
 * Runs ads as a loop of request, show and notice: Initialize marks the wanted kinds, the network's
 * start notice sends the first loads, and later loads follow a close, a failure or a show that
 * found nothing ready. The static calls check state and hand over to AdNetwork, whose notices
 * return through the listener methods and move the counters, unit ids and timers. A caller's
 * continuation is parked in a member from the show until a closing, reward or failure notice takes
 * it out, and a filled member also blocks a second ad of that kind.
 */
#include "game/services/AdMediationManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/KeyValueStore.h"
#include "engine/routine/Wait.h"
#include "engine/time/SystemClock.h"
#include "engine/util/Log.h"
#include "game/services/AdPlacementContext.h"
#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

// The order in which the first loads go out once the network has started; kinds not asked for at
// Initialize are skipped.
constexpr AdKind SetUpOrder[] = {AdKind::AppOpen, AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded};

engine::DateTime DeviceNow() { return engine::SystemClock::UtcNow(); }

// A time still at DateTime::MinValue gives a huge result, so a cool-down that has never been
// started counts as long over.
double SecondsSince(engine::DateTime then) { return (DeviceNow() - then).TotalSeconds(); }

std::string Placement(AdKind kind) {
  switch (kind) {
    case AdKind::AppOpen: return "app_open";
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "between_levels";
    case AdKind::Rewarded: return "reward";
  }
  return "";
}

void LogAd(AdKind kind, std::string_view action, const std::string& unit) {
  AnalyticsManager::LogAdEvent(AdKindName(kind), action, AdMediationManager::PlatformName, unit);
}

// Copies the name into an owned string, and gives an empty one when no network is set.
std::string NetworkName() {
  const AdNetwork* network = AdNetwork::Current();
  return network ? std::string(network->NetworkName()) : std::string();
}

}  // namespace

void AdMediationManager::Awake() {
  Singleton<AdMediationManager>::Awake();
  // A second instance stops here, before it loads unit lists or totals.
  if (IsDuplicate()) return;
  // Each run uses the Android lists: the game ships for Android phones.
  AppOpenAdIds = AndroidAppOpenAdIds;
  BannerIds = AndroidBannerIds;
  InterstitialIds = AndroidInterstitialIds;
  RewardedAdIds = AndroidRewardedAdIds;
  // An empty list gives an empty id, which Request, CreateBanner and the show methods treat as
  // "this kind is off".
  auto first = [](const std::vector<std::string>& ids) { return ids.empty() ? std::string() : ids.front(); };
  currentAppOpenAdId = first(AppOpenAdIds);
  currentBannerId = first(BannerIds);
  currentInterstitialId = first(InterstitialIds);
  currentRewardedAdId = first(RewardedAdIds);
  // Read before anything can be shown, so that a count is never written from zero.
  totalInterstitialAds = engine::KeyValueStore::GetInt(TotalInterstitialKey, 0);
  totalRewardedAds = engine::KeyValueStore::GetInt(TotalRewardedKey, 0);
  totalAppOpenAds = engine::KeyValueStore::GetInt(TotalAppOpenKey, 0);
}

void AdMediationManager::OnDestroy() {
  // The network holds a raw pointer to this object, so it is cleared before the object goes. An
  // instance that never passed itself to the network leaves the listener alone.
  if (AdNetwork* network = AdNetwork::Current(); network && initializeRequested_) network->SetListener(nullptr);
}

void AdMediationManager::Initialize(bool appOpen, bool banner, bool interstitial, bool rewarded) {
  AdMediationManager* self = Instance();
  AdNetwork* network = AdNetwork::Current();
  if (!self || !network) {
    engine::Log::Info(std::string(LogPrefix) + "no ad network in this run: no ads");
    return;
  }
  // The four flags are set before the network starts, because OnNetworkInitialized reads them and
  // may be called from inside network->Initialize.
  self->KindOf(AdKind::AppOpen).wanted = appOpen;
  self->KindOf(AdKind::Banner).wanted = banner;
  self->KindOf(AdKind::Interstitial).wanted = interstitial;
  self->KindOf(AdKind::Rewarded).wanted = rewarded;
  self->initializeRequested_ = true;
  network->Initialize(self->SDKKey, self);
}

void AdMediationManager::OnNetworkInitialized() {
  networkInitialized_ = true;
  engine::Log::Info(std::string(LogPrefix) + "network " + NetworkName() + " initialized");
  for (AdKind kind : SetUpOrder) {
    if (KindOf(kind).wanted) SetUpKind(kind);
  }
}

void AdMediationManager::SetUpKind(AdKind kind) {
  // Set before the first request: the notice handlers drop most of their work for an unregistered
  // kind, so an early answer would otherwise be lost.
  KindOf(kind).registered = true;
  if (kind == AdKind::Banner) {
    CreateBanner();
  } else {
    Request(kind);
  }
}

// Checks the current network as well as the flag, so callers may use their network pointer once
// this returns true.
bool AdMediationManager::IsNetworkReady() const { return networkInitialized_ && AdNetwork::Current(); }

void AdMediationManager::Request(AdKind kind) {
  AdNetwork* network = AdNetwork::Current();
  // Banners must not come here, since the last branch would pick the rewarded unit; they are
  // loaded through CreateBanner.
  const std::string& unit = kind == AdKind::AppOpen        ? currentAppOpenAdId
                            : kind == AdKind::Interstitial ? currentInterstitialId
                                                           : currentRewardedAdId;
  // A retry already waiting makes the next request itself; asking now would start a second chain.
  if (!network || !networkInitialized_ || unit.empty() || KindOf(kind).retryPending) return;
  LogAd(kind, "request", unit);
  network->Load(kind, unit);
}

float AdMediationManager::RetryDelaySeconds(int attempt) {
  // Computes 2^attempt with the exponent held between 0 and MaxRetryExponent: attempt 1 gives 2 s,
  // attempt 3 gives 8 s, and attempt 6 or higher gives 64 s.
  return std::ldexp(1.0f, std::clamp(attempt, 0, MaxRetryExponent));
}

void AdMediationManager::RequestLater(AdKind kind, int attempt) {
  const float seconds = RetryDelaySeconds(attempt);
  engine::Log::Info(std::string(LogPrefix) + std::string(AdKindName(kind)) + " load failed " +
                    std::to_string(attempt) + " times in a row; next try in " + std::to_string(seconds) + " s");
  // From here until the wait ends, Request does nothing for this kind, so a show attempt in
  // between cannot add a parallel load.
  KindOf(kind).retryPending = true;
  StartCoroutine(RetryAfter(kind, seconds));
}

engine::Routine AdMediationManager::RetryAfter(AdKind kind, float seconds) {
  co_await engine::Seconds(seconds);
  // Cleared before the call, because Request returns at once while the flag is set and the chain
  // of retries would end here.
  KindOf(kind).retryPending = false;
  Request(kind);
}

void AdMediationManager::CreateBanner() {
  AdNetwork* network = AdNetwork::Current();
  if (!network || currentBannerId.empty()) return;
  // Fully transparent white: the banner's own picture is all that shows.
  network->CreateBanner(currentBannerId, {1, 1, 1, 0});
  bannerCreated_ = true;
  LogAd(AdKind::Banner, "request", currentBannerId);
}

bool AdMediationManager::Rotate(int& count, int limit, int& index, const std::vector<std::string>& ids,
                                std::string& id) {
  // Below the limit nothing moves. At the limit the count restarts and the index wraps: with three
  // ids, index 2 goes to (2 + 1) % 3 = 0. With a single id the index stays at 0 and the result is
  // false, which tells HideBannerAd to keep its banner.
  if (count < limit) return false;
  count = 0;
  if (ids.empty()) return false;
  const int next = (index + 1) % static_cast<int>(ids.size());
  const bool changed = next != index;
  index = next;
  id = ids[static_cast<size_t>(index)];
  return changed;
}

void AdMediationManager::ShowBannerAd() {
  AdMediationManager* self = Instance();
  AdNetwork* network = AdNetwork::Current();
  if (!self || !network || !self->bannerCreated_) return;
  // Counts shows, not loads; HideBannerAd compares this with the limit, so the unit changes on the
  // hide after the second show.
  ++self->BannerCount;
  network->ShowBanner(self->currentBannerId);
}

void AdMediationManager::HideBannerAd() {
  AdMediationManager* self = Instance();
  AdNetwork* network = AdNetwork::Current();
  if (!self || !network || !self->bannerCreated_) return;
  network->HideBanner(self->currentBannerId);
  // Rotate overwrites currentBannerId, so the old id is copied first; it is still needed to
  // destroy the banner that was made for it.
  const std::string old = self->currentBannerId;
  if (Rotate(self->BannerCount, AdCountToChangeAdUnit, self->currentBannerIndex, self->BannerIds,
             self->currentBannerId)) {
    network->DestroyBanner(old);
    self->CreateBanner();
  }
}

float AdMediationManager::GetBannerHeight() {
  const AdMediationManager* self = Instance();
  const AdNetwork* network = AdNetwork::Current();
  if (!self || !network || !network->IsInitialized()) return 0;
  const AdBannerRect rect = network->BannerLayout(self->currentBannerId);
  // A missing banner has an all-zero layout, which would otherwise come out as the full screen
  // height.
  if (rect.y <= 0) return 0;
  // The layout is in density-independent units and the screen height in pixels, so y is scaled
  // first. With a height of 2400, a density of 3 and y at 750, the result is 2400 - 2250 = 150
  // pixels, measured from the banner's top to the screen's bottom.
  return network->ScreenHeightPixels() - rect.y * network->ScreenDensity();
}

void AdMediationManager::ShowInterstitialAd(std::function<void(bool shown)> onClose) {
  // Used only on the early exits, before onClose is moved into the member; after that the notices
  // answer instead.
  auto answer = [&onClose](bool shown) {
    if (onClose) onClose(shown);
  };
  AdMediationManager* self = Instance();
  AdNetwork* network = AdNetwork::Current();
  if (!self || !self->IsNetworkReady()) return answer(false);
  // One ad at a time: a request while one is on screen goes on at once and leaves that one's
  // continuation in place.
  if (self->OnInterstitialAdClosed || network->IsShowingFullScreen()) return answer(false);
  // The cool-down runs from the last close or reward, not from the last show. With 30 seconds,
  // 29.9 is refused and exactly 30 passes.
  if (SecondsSince(self->lastInterstitialShownTime) < self->InterstitialFrequency) return answer(false);
  const std::string unit = self->currentInterstitialId;
  if (unit.empty() || !network->IsReady(AdKind::Interstitial, unit)) {
    engine::Log::Error(std::string(LogPrefix) + "no interstitial is ready");
    // Asks for a load so that a later call may find an ad; this caller goes on without one.
    self->Request(AdKind::Interstitial);
    return answer(false);
  }
  AnalyticsManager::LogEvent("inters_attempt");
  // Switched off first because AllowAppOpenAd(true) below does not change the flag at once, it
  // only starts the timer that will.
  AllowAppOpenAd(false);
  ++self->InterstitialCount;
  // Parked before Show, so that a notice sent from inside Show already finds it.
  self->OnInterstitialAdClosed = std::move(onClose);
  LogAd(AdKind::Interstitial, "show", unit);
  network->Show(AdKind::Interstitial, unit, Placement(AdKind::Interstitial));
  AllowAppOpenAd(true);
}

bool AdMediationManager::IsRewardedAdReady() {
  const AdMediationManager* self = Instance();
  const AdNetwork* network = AdNetwork::Current();
  // The order matters: network is used only after IsNetworkReady has shown that it is not null.
  return self && self->IsNetworkReady() && !self->currentRewardedAdId.empty() &&
         network->IsReady(AdKind::Rewarded, self->currentRewardedAdId);
}

void AdMediationManager::ShowRewardedAd(std::function<void(bool rewarded)> onDone) {
  auto answer = [&onDone] {
    if (onDone) onDone(false);
  };
  AdMediationManager* self = Instance();
  AdNetwork* network = AdNetwork::Current();
  if (!self || !self->IsNetworkReady()) return answer();
  if (self->OnRewardedAdSucceeded || network->IsShowingFullScreen()) return answer();
  if (!IsRewardedAdReady()) {
    engine::Log::Error(std::string(LogPrefix) + "no rewarded ad is ready");
    self->Request(AdKind::Rewarded);
    return answer();
  }
  AnalyticsManager::LogEvent("rewarded_attempt");
  AllowAppOpenAd(false);
  ++self->RewardedAdCount;
  self->rewardGranted_ = false;
  self->OnRewardedAdSucceeded = std::move(onDone);
  LogAd(AdKind::Rewarded, "show", self->currentRewardedAdId);
  network->Show(AdKind::Rewarded, self->currentRewardedAdId, Placement(AdKind::Rewarded));
  AllowAppOpenAd(true);
}

void AdMediationManager::FinishRewarded(bool rewarded) {
  // The member is emptied before the call, so a callback may start another rewarded ad without
  // being refused as "already under way". It also makes a second finish for the same ad do
  // nothing.
  if (auto done = std::exchange(OnRewardedAdSucceeded, nullptr)) done(rewarded);
}

bool AdMediationManager::IsAppOpenAdReady() {
  const AdMediationManager* self = Instance();
  const AdNetwork* network = AdNetwork::Current();
  return self && self->IsAppOpenAdEnabled && self->IsAppOpenAdAllowedToShow && self->IsNetworkReady() &&
         !self->currentAppOpenAdId.empty() && network->IsReady(AdKind::AppOpen, self->currentAppOpenAdId);
}

void AdMediationManager::ShowAppOpenAd() {
  AdMediationManager* self = Instance();
  AdNetwork* network = AdNetwork::Current();
  if (!self || !self->IsNetworkReady()) return;
  // Unlike the other two kinds there is no continuation to answer, so a refused app-open ad simply
  // does not appear.
  if (!self->IsAppOpenAdEnabled || !self->IsAppOpenAdAllowedToShow || self->isAppOpenAdJustShown) return;
  if (network->IsShowingFullScreen()) return;
  const std::string unit = self->currentAppOpenAdId;
  if (unit.empty() || !network->IsReady(AdKind::AppOpen, unit)) {
    self->Request(AdKind::AppOpen);
    return;
  }
  // Tells OnApplicationPause that the next resume may come from the ad itself and must not open
  // another one.
  self->isAppOpenAdJustShown = true;
  ++self->AppOpenAdCount;
  LogAd(AdKind::AppOpen, "show", unit);
  network->Show(AdKind::AppOpen, unit, Placement(AdKind::AppOpen));
}

void AdMediationManager::AllowAppOpenAd(bool allow) {
  AdMediationManager* self = Instance();
  if (!self) return;
  // A timer still running from an earlier call is stopped first. Otherwise allow at 0 s followed
  // by forbid at 1 s would be undone at 2 s by the old timer.
  if (self->reArmRoutine_) self->StopCoroutine(std::exchange(self->reArmRoutine_, 0));
  if (!allow) {
    self->IsAppOpenAdAllowedToShow = false;
    return;
  }
  self->reArmRoutine_ = self->StartCoroutine(self->ReArmAppOpen(AppOpenReArmSeconds));
}

engine::Routine AdMediationManager::ReArmAppOpen(float seconds) {
  co_await engine::Seconds(seconds);
  IsAppOpenAdAllowedToShow = true;
  // Forgets the finished routine, so the next AllowAppOpenAd does not try to stop it.
  reArmRoutine_ = 0;
}

void AdMediationManager::ShowMediationDebugger() {
  if (AdNetwork* network = AdNetwork::Current()) network->ShowTestScreen();
}

void AdMediationManager::OnApplicationPause(bool paused) {
  if (!IsAppOpenAdEnabled || currentAppOpenAdId.empty()) return;
  if (isGameOpen) {
    // Phones send a notice as the game opens; this engine does not, so a first pause still counts.
    isGameOpen = false;
    if (paused) lastPausedTime = DeviceNow();
    return;
  }
  if (paused) {
    lastPausedTime = DeviceNow();
    return;
  }
  // This resume ends the app-open ad's own pause. It uses up the flag, so the next real return to
  // the game is judged by time again.
  if (isAppOpenAdJustShown) {
    isAppOpenAdJustShown = false;
    return;
  }
  // Only an absence longer than the limit counts: 11 seconds away asks for an ad, exactly 10 does
  // not.
  if (networkInitialized_ && SecondsSince(lastPausedTime) > AppOpenAwaySeconds) ShowAppOpenAd();
}

void AdMediationManager::OnAdLoaded(AdKind kind, const std::string& unit) {
  LogAd(kind, "loaded", unit);
  if (!KindOf(kind).registered) return;
  switch (kind) {
    case AdKind::Interstitial:
      // A successful load ends the run of failures, so the next failure waits 2 seconds again.
      Interstitial_RetryAttempt = 0;
      return;
    case AdKind::Rewarded:
      RewardedAd_RetryAttempt = 0;
      OnRewardedAdLoaded.Invoke();
      return;
    case AdKind::Banner:
      OnBannerAdLoaded.Invoke();
      return;
    case AdKind::AppOpen:
      return;
  }
}

void AdMediationManager::OnAdLoadFailed(AdKind kind, const std::string& unit, int errorCode) {
  engine::Log::Info(std::string(LogPrefix) + std::string(AdKindName(kind)) + " " + unit + " failed to load, code " +
                    std::to_string(errorCode));
  if (!KindOf(kind).registered) return;
  // Incremented before use, so the first failure passes 1. App-open ads get no timer;
  // ShowAppOpenAd requests again when it finds none ready.
  if (kind == AdKind::Interstitial) RequestLater(kind, ++Interstitial_RetryAttempt);
  if (kind == AdKind::Rewarded) RequestLater(kind, ++RewardedAd_RetryAttempt);
}

void AdMediationManager::OnAdDisplayed(AdKind kind, const std::string& unit) {
  engine::Log::Info(std::string(LogPrefix) + std::string(AdKindName(kind)) + " " + unit + " on screen");
  if (!KindOf(kind).registered) return;
  // Totals grow on this notice and not at the show call, so an ad that fails to appear is not
  // counted in them.
  CountShown(kind);
}

void AdMediationManager::OnAdDisplayFailed(AdKind kind, const std::string& unit, int errorCode) {
  LogAd(kind, "show_failed", unit);
  engine::Log::Error(std::string(LogPrefix) + std::string(AdKindName(kind)) + " " + unit + " failed to show, code " +
                     std::to_string(errorCode));
  if (kind == AdKind::AppOpen) isAppOpenAdJustShown = false;
  if (!KindOf(kind).registered) return;
  if (kind != AdKind::Banner) Request(kind);
  // Not shown is not shown: the caller goes on as after no ad.
  if (kind == AdKind::Interstitial) {
    if (auto closed = std::exchange(OnInterstitialAdClosed, nullptr)) closed(false);
  }
  if (kind == AdKind::Rewarded) FinishRewarded(false);
}

void AdMediationManager::OnAdClicked(AdKind kind, const std::string& unit) { LogAd(kind, "clicked", unit); }

void AdMediationManager::OnAdHidden(AdKind kind, const std::string& unit) {
  engine::Log::Info(std::string(LogPrefix) + std::string(AdKindName(kind)) + " " + unit + " closed");
  // The desktop never leaves the game for an app-open ad, so no resume follows to clear this.
  if (kind == AdKind::AppOpen) isAppOpenAdJustShown = false;
  if (!KindOf(kind).registered) return;
  switch (kind) {
    case AdKind::Interstitial: {
      lastInterstitialShownTime = DeviceNow();
      // Rotates before the request, so that the next load is already for the new unit.
      Rotate(InterstitialCount, AdCountToChangeAdUnit, currentInterstitialIndex, InterstitialIds,
             currentInterstitialId);
      Request(kind);
      // Runs last, when the cool-down is set and the next load is requested, because the caller's
      // code may come straight back into this class.
      if (auto closed = std::exchange(OnInterstitialAdClosed, nullptr)) closed(true);
      return;
    }
    case AdKind::Rewarded:
      Rotate(RewardedAdCount, AdCountToChangeAdUnit, currentRewardedAdIndex, RewardedAdIds, currentRewardedAdId);
      Request(kind);
      // Closed before the reward: the caller hears "not rewarded".
      FinishRewarded(false);
      return;
    case AdKind::AppOpen:
      // Rotates only past the limit, unlike the other kinds.
      Rotate(AppOpenAdCount, AdCountToChangeAdUnit + 1, currentAppOpenAdIndex, AppOpenAdIds, currentAppOpenAdId);
      Request(kind);
      OnAppOpenAdClosed.Invoke();
      return;
    case AdKind::Banner:
      return;
  }
}

void AdMediationManager::OnAdRevenuePaid(AdKind kind, const AdRevenueInfo& info) {
  // The notice is read-only, so a copy is completed: the platform is always replaced, the format
  // only when the network left it empty.
  AdRevenueInfo paid = info;
  paid.platform = std::string(PlatformName);
  if (paid.adFormat.empty()) paid.adFormat = std::string(AdKindName(kind));
  AnalyticsManager::LogAdRevenue(paid);
}

void AdMediationManager::OnRewardReceived(const std::string& unit) {
  // A watched reward also restarts the interstitials' cool-down.
  lastInterstitialShownTime = DeviceNow();
  LogAd(AdKind::Rewarded, "reward", unit);
  FinishRewarded(true);
  AnalyticsManager::LogEvent("rewarded_success");
}

void AdMediationManager::StoreTotal(const char* key, int value) {
  engine::KeyValueStore::SetInt(key, value);
  // Written through at once: a count must survive the game being killed during the ad.
  if (engine::KeyValueStore::IsOpen()) engine::KeyValueStore::Save();
}

void AdMediationManager::CountShown(AdKind kind) {
  const AdPlacementContext* context = AdPlacementContext::Current();
  // Without a context the events still go out, with mode "None" and level 0.
  const AnalyticsService::Params where = {
      {"mode", context ? context->GameModeName() : std::string("None")},
      {"level", static_cast<long long>(context ? context->CurrentLevel() : 0)}};
  const std::string network = NetworkName();
  switch (kind) {
    case AdKind::Interstitial:
      AnalyticsManager::LogEvent("inters_success");
      AnalyticsManager::LogPrimaryAndAttribution("af_inters", where);
      // Incremented before it is passed on, so the stored value, the user property and the
      // milestone check agree.
      StoreTotal(TotalInterstitialKey, ++totalInterstitialAds);
      AnalyticsManager::SetUserProperty("total_interstitial_ads", std::to_string(totalInterstitialAds));
      AnalyticsManager::SetUserProperty("inters_last_placement", Placement(kind));
      AnalyticsManager::SetUserProperty("inters_last_ad_network", network);
      break;
    case AdKind::Rewarded:
      AnalyticsManager::LogPrimaryAndAttribution("af_rewarded", where);
      StoreTotal(TotalRewardedKey, ++totalRewardedAds);
      AnalyticsManager::SetUserProperty("total_rewarded_ads", std::to_string(totalRewardedAds));
      AnalyticsManager::SetUserProperty("rv_last_placement", Placement(kind));
      AnalyticsManager::SetUserProperty("rv_last_ad_network", network);
      break;
    case AdKind::AppOpen:
      StoreTotal(TotalAppOpenKey, ++totalAppOpenAds);
      AnalyticsManager::SetUserProperty("total_app_open_ads", std::to_string(totalAppOpenAds));
      AnalyticsManager::SetUserProperty("aoa_last_placement", Placement(kind));
      AnalyticsManager::SetUserProperty("aoa_last_ad_network", network);
      break;
    case AdKind::Banner:
      return;
  }
  CheckMilestones(kind);
}

void AdMediationManager::CheckMilestones(AdKind shown) {
  const int total = totalInterstitialAds + totalRewardedAds + totalAppOpenAds;
  // The sum grows by one with each counted ad, so equality meets each mark once: 2 interstitials,
  // 2 rewarded and 1 app-open ad log "campaign_ad_total_view_5".
  for (int at : {5, 10, 15, 20}) {
    if (total == at) AnalyticsManager::LogPrimaryAndAttribution("campaign_ad_total_view_" + std::to_string(at));
  }
  for (int at : {5, 10, 90, 100, 110, 120, 130, 140, 150}) {
    // The kind is tested too, because the interstitial total may stand at 5 while rewarded ads go
    // by, and each of those would log the mark again.
    if (shown == AdKind::Interstitial && totalInterstitialAds == at) {
      AnalyticsManager::LogPrimaryAndAttribution("campaign_ad_inter_view_" + std::to_string(at));
    }
  }
  for (int at : {3, 6}) {
    if (shown == AdKind::Rewarded && totalRewardedAds == at) AnalyticsManager::LogPrimaryAndAttribution("campaign_ad_reward_view_" + std::to_string(at));
  }
}

}  // namespace game

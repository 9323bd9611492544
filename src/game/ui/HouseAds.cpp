/*
 * Acts as an ad network inside the game, with timed loads, random failures and its own panel and
 * banner. Load marks a unit as loading, Update settles it once its time has come, and Show uses up
 * a ready one. Outcomes go to the listener given to Initialize. The panel reports taps, a finished
 * countdown and closing back through the OnPanel methods, and LayOutBanner decides when the banner
 * is visible.
 */
#include "game/ui/HouseAds.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "game/ui/HouseAd.h"

namespace game {
namespace {

constexpr const char* LogPrefix = "[HouseAds] ";

// What one impression of each kind earns, in US dollars.
double Revenue(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return 0.0005;
    case AdKind::Interstitial: return 0.008;
    case AdKind::Rewarded: return 0.015;
    case AdKind::AppOpen: return 0.006;
  }
  return 0;
}

float Seconds(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded: return HouseAds::RewardedSeconds;
    case AdKind::AppOpen: return HouseAds::AppOpenSeconds;
    default: return HouseAds::InterstitialSeconds;
  }
}

}  // namespace

void HouseAds::Awake() {
  Singleton<HouseAds>::Awake();
  // A duplicate leaves before it can replace the network already in use.
  if (IsDuplicate()) return;
  // The seed is read only here, so it must be set before Awake; the fractions are read at each
  // load or show.
  random_.seed(settings.seed);
  AdNetwork::Use(this);
}

void HouseAds::OnDestroy() {
  // Clears the slot only if this object holds it, so destroying a duplicate leaves the working
  // network in place.
  if (AdNetwork::Current() == this) AdNetwork::Use(nullptr);
}

// Results stay below 1, so a failure fraction of 1 fails each time, and one of 0 never does.
double HouseAds::Roll() {
  // 53 random bits as a fraction in [0, 1), the same on every standard library.
  return static_cast<double>(random_() >> 11) * 0x1p-53;
}

void HouseAds::Initialize(std::string_view /*sdkKey*/, AdNetworkListener* listener) {
  listener_ = listener;
  // Reported on the next frame, as a real network answers later.
  initializeDue_ = true;
}

void HouseAds::Load(AdKind kind, const std::string& unit) {
  Unit& state = units_[unit];
  // A unit that is loading or ready ignores further requests, and they are not recorded either.
  if (state.state != UnitState::Empty) return;
  state.kind = kind;
  state.state = UnitState::Loading;
  state.dueAt = engine::Time::UnscaledTime() + LoadSeconds;
  loadRequests.push_back({kind, unit, engine::Time::UnscaledTime()});
}

bool HouseAds::IsReady(AdKind /*kind*/, const std::string& unit) const {
  const auto found = units_.find(unit);
  return found != units_.end() && found->second.state == UnitState::Ready;
}

void HouseAds::FinishLoad(const std::string& unit, Unit& state) {
  // Both numbers are drawn even when the first already decides, so each load uses two and a
  // changed fraction does not shift the draws of later loads. With loadFail 0.1 and fill 0.8,
  // about 0.9 * 0.8 = 72% of loads succeed.
  const double failRoll = Roll();
  const double fillRoll = Roll();
  if (failRoll < settings.loadFail || fillRoll >= settings.fill) {
    // Set before the listener is told, so it can ask for a new load from inside the callback.
    state.state = UnitState::Empty;
    const int code = failRoll < settings.loadFail ? NetworkErrorCode : NoFillCode;
    if (listener_) listener_->OnAdLoadFailed(state.kind, unit, code);
    return;
  }
  state.state = UnitState::Ready;
  // A banner that is already wanted appears, and its impression is paid, before the listener hears
  // of the load.
  if (state.kind == AdKind::Banner) LayOutBanner();
  if (listener_) listener_->OnAdLoaded(state.kind, unit);
}

void HouseAds::Update() {
  if (initializeDue_) {
    initializeDue_ = false;
    initialized_ = true;
    if (listener_) listener_->OnNetworkInitialized();
  }
  const double now = engine::Time::UnscaledTime();
  // Collected first: a listener may ask for more loads or drop a banner while it hears of these.
  std::vector<std::string> due;
  for (const auto& [unit, state] : units_) {
    if (state.state == UnitState::Loading && now >= state.dueAt) due.push_back(unit);
  }
  for (const std::string& unit : due) {
    // Looked up again because a callback for an earlier unit may have removed or changed this one.
    if (auto found = units_.find(unit); found != units_.end() && found->second.state == UnitState::Loading) {
      FinishLoad(unit, found->second);
    }
  }
  // Repeated each frame, so the strip's height follows changes of screen size and canvas scale.
  LayOutBanner();
}

std::optional<AdKind> HouseAds::ShowingKind() const {
  const HouseAd* panel = panel_.Get();
  if (!panel || !panel->IsShowing()) return std::nullopt;
  return panel->Kind();
}

void HouseAds::Show(AdKind kind, const std::string& unit, std::string_view placement) {
  auto found = units_.find(unit);
  const bool ready = found != units_.end() && found->second.state == UnitState::Ready;
  // The ad is used up even if the show then fails, so the unit needs a new Load either way.
  if (ready) found->second.state = UnitState::Empty;
  // The random number is drawn last, only for a ready unit with no other ad on screen.
  if (!ready || IsShowingFullScreen() || Roll() < settings.displayFail) {
    engine::Log::Info(std::string(LogPrefix) + unit + " could not be shown at " + std::string(placement));
    if (listener_) listener_->OnAdDisplayFailed(kind, unit, DisplayErrorCode);
    return;
  }
  HouseAd* panel = panel_.Get();
  // The panel is made on the first show and kept for later ones.
  if (!panel && panelTemplate) {
    if (engine::GameObject* made = panelTemplate(adCanvas.Get())) panel = made->GetComponent<HouseAd>();
    panel_ = panel;
  }
  if (!panel) {
    if (listener_) listener_->OnAdDisplayFailed(kind, unit, DisplayErrorCode);
    return;
  }
  // The panel's reports carry no unit, so it is remembered here for them.
  panelUnit_ = unit;
  panel->Begin(kind, Seconds(kind));
  if (listener_) listener_->OnAdDisplayed(kind, unit);
  PayImpression(kind, unit);
}

void HouseAds::PayImpression(AdKind kind, const std::string& unit) {
  if (!listener_) return;
  AdRevenueInfo info;
  info.networkName = std::string(NetworkName());
  info.adUnitId = unit;
  info.adFormat = std::string(AdKindName(kind));
  info.placement = kind == AdKind::Banner ? "banner" : "full_screen";
  info.revenue = Revenue(kind);
  listener_->OnAdRevenuePaid(kind, info);
}

void HouseAds::OnPanelClicked() {
  if (const HouseAd* panel = panel_.Get(); panel && listener_) listener_->OnAdClicked(panel->Kind(), panelUnit_);
}

void HouseAds::OnPanelWatched() {
  if (listener_) listener_->OnRewardReceived(panelUnit_);
}

void HouseAds::OnPanelClosed() {
  if (const HouseAd* panel = panel_.Get(); panel && listener_) listener_->OnAdHidden(panel->Kind(), panelUnit_);
}

void HouseAds::OnBannerClicked() {
  if (listener_) listener_->OnAdClicked(AdKind::Banner, bannerUnit_);
}

void HouseAds::CreateBanner(const std::string& unit, engine::Color /*background*/) {
  // One banner exists at a time; a new one replaces the old.
  if (banner_) DestroyBanner(bannerUnit_);
  bannerUnit_ = unit;
  if (bannerTemplate) {
    if (engine::GameObject* made = bannerTemplate(adCanvas.Get())) {
      made->SetActive(false);
      banner_ = made;
      bannerRect_ = made->GetComponent<engine::RectTransform>();
    }
  }
  // Clears any earlier state, since Load would skip a unit still marked loading or ready.
  units_[unit] = {};
  Load(AdKind::Banner, unit);
}

void HouseAds::ShowBanner(const std::string& unit) {
  if (unit != bannerUnit_) return;
  // Stays set while the ad loads, so the strip appears as soon as it is ready.
  bannerWanted_ = true;
  // A banner that found no ad asks again each time it is shown.
  if (units_[unit].state == UnitState::Empty) Load(AdKind::Banner, unit);
  LayOutBanner();
}

void HouseAds::HideBanner(const std::string& unit) {
  if (unit != bannerUnit_) return;
  // The loaded ad stays ready, so showing the banner again needs no new load.
  bannerWanted_ = false;
  LayOutBanner();
}

void HouseAds::DestroyBanner(const std::string& unit) {
  if (unit != bannerUnit_) return;
  if (engine::GameObject* strip = banner_.Get()) engine::Object::Destroy(strip);
  banner_ = nullptr;
  bannerRect_ = nullptr;
  // Must come before the clear below: CreateBanner passes bannerUnit_ itself, so `unit` can be
  // that very string.
  units_.erase(unit);
  bannerUnit_.clear();
}

void HouseAds::LayOutBanner() {
  engine::GameObject* strip = banner_.Get();
  if (!strip) return;
  const bool show = bannerWanted_ && IsReady(AdKind::Banner, bannerUnit_);
  // Only a change from hidden to shown pays an impression, though this runs every frame. Hiding
  // and showing the banner again pays once more.
  if (strip->activeSelf() != show) {
    strip->SetActive(show);
    if (show) PayImpression(AdKind::Banner, bannerUnit_);
  }
  engine::RectTransform* rect = bannerRect_.Get();
  const engine::Canvas* canvas = engine::Canvas::Of(*strip);
  if (!rect || !canvas) return;
  const float scale = canvas->ScaleFactor();
  // Turns dp into pixels and then into canvas units: 50 dp at density 3 would be 150 pixels, or 75
  // units at a scale of 2.
  if (scale > 0) rect->sizeDelta.y = BannerHeightDp * ScreenDensity() / scale;
}

AdBannerRect HouseAds::BannerLayout(const std::string& unit) const {
  // With no banner bannerUnit_ is empty, so an empty name would otherwise match it.
  if (unit.empty() || unit != bannerUnit_) return {};
  const float density = ScreenDensity();
  if (density <= 0) return {};
  const engine::Vec2 screen = engine::Camera::ScreenSize();
  // All four numbers are in dp, and the strip spans the full screen width.
  return {0, ScreenHeightDp - BannerHeightDp, screen.x / density, BannerHeightDp};
}

// Derived from the screen height alone, so the screen counts as ScreenHeightDp tall at any
// resolution.
float HouseAds::ScreenDensity() const { return ScreenHeightPixels() / ScreenHeightDp; }

float HouseAds::ScreenHeightPixels() const { return engine::Camera::ScreenSize().y; }

void HouseAds::ShowTestScreen() {
  // Writes the settings and unit count to the log; no screen opens.
  engine::Log::Info(std::string(LogPrefix) + "house ads: " + std::to_string(units_.size()) + " units; fill " +
                    std::to_string(settings.fill) + ", load failures " + std::to_string(settings.loadFail) +
                    ", show failures " + std::to_string(settings.displayFail));
}

}  // namespace game

#pragma once
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "game/services/AdRevenueInfo.h"

namespace game {

enum class AdKind { AppOpen, Banner, Interstitial, Rewarded };

// The format names the analytics services know the kinds by.
constexpr std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::AppOpen: return "APPOPEN";
    case AdKind::Banner: return "BANNER";
    case AdKind::Interstitial: return "INTER";
    case AdKind::Rewarded: return "REWARDED";
  }
  return "";
}

// A banner's place as the network lays it out: density-independent units, origin at the screen's top
// left, y down.
struct AdBannerRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// What the ad network tells the mediation layer, always on the main thread.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  virtual void OnNetworkInitialized() = 0;
  virtual void OnAdLoaded(AdKind kind, const std::string& unit) = 0;
  virtual void OnAdLoadFailed(AdKind kind, const std::string& unit, int errorCode) = 0;
  virtual void OnAdDisplayed(AdKind kind, const std::string& unit) = 0;
  virtual void OnAdDisplayFailed(AdKind kind, const std::string& unit, int errorCode) = 0;
  virtual void OnAdClicked(AdKind kind, const std::string& unit) = 0;
  virtual void OnAdHidden(AdKind kind, const std::string& unit) = 0;
  virtual void OnAdRevenuePaid(AdKind kind, const AdRevenueInfo& info) = 0;
  virtual void OnRewardReceived(const std::string& unit) = 0;
};

// The ad network under the mediation layer: it starts with a key, loads, tells readiness and shows
// full-screen ads per unit, and keeps banners. Made at boot; none means no ads at all.
class AdNetwork {
 public:
  // Load failures with nothing to give have this code.
  static constexpr int NoFillCode = 204;

  virtual ~AdNetwork() = default;

  virtual std::string_view NetworkName() const = 0;
  // Reports OnNetworkInitialized to `listener` once started.
  virtual void Initialize(std::string_view sdkKey, AdNetworkListener* listener) = 0;
  // Null stops every notice, for a listener that goes away.
  virtual void SetListener(AdNetworkListener* listener) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void Load(AdKind kind, const std::string& unit) = 0;
  virtual bool IsReady(AdKind kind, const std::string& unit) const = 0;
  virtual void Show(AdKind kind, const std::string& unit, std::string_view placement) = 0;
  // A full-screen ad is on screen and takes every tap.
  virtual bool IsShowingFullScreen() const = 0;

  virtual void CreateBanner(const std::string& unit, engine::Color background) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;
  // Zero when no banner of that unit exists.
  virtual AdBannerRect BannerLayout(const std::string& unit) const = 0;
  // Screen pixels per density-independent unit.
  virtual float ScreenDensity() const = 0;
  virtual float ScreenHeightPixels() const = 0;
  virtual void ShowTestScreen() = 0;

  static AdNetwork* Current() { return instance_; }
  // The network of this run, not owned; null removes it.
  static void Use(AdNetwork* network) { instance_ = network; }

 private:
  static inline AdNetwork* instance_ = nullptr;
};

}  // namespace game

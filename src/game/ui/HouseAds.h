#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "game/common/Singleton.h"
#include "game/services/AdNetwork.h"
#include "game/ui/HouseAdSettings.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class HouseAd;

// The ad network of this machine: it promotes the game itself. Loads finish a moment after they are
// asked for and fill or fail as its settings say, drawn from its own seeded random source so that a
// run repeats; full-screen ads are panels made from a template above every other screen, and the
// banner is a strip along the bottom edge.
class HouseAds : public Singleton<HouseAds>, public AdNetwork {
 public:
  static constexpr float LoadSeconds = 0.5f;  // real time
  static constexpr float BannerHeightDp = 50;
  // The screen's height in density-independent units, whatever its pixels.
  static constexpr float ScreenHeightDp = 640;
  static constexpr int NetworkErrorCode = -1009;
  static constexpr int DisplayErrorCode = -23;
  static constexpr float InterstitialSeconds = 5;
  static constexpr float AppOpenSeconds = 3;
  static constexpr float RewardedSeconds = 10;

  HouseAdSettings settings;
  // A full-screen panel, made once on first use under adCanvas.
  engine::Prefab panelTemplate;
  // The banner strip, made at each CreateBanner under adCanvas.
  engine::Prefab bannerTemplate;
  engine::Handle<engine::GameObject> adCanvas;

  // Every load asked for, in order, with the real time it was asked at.
  struct LoadRequest {
    AdKind kind;
    std::string unit;
    double at;
  };
  std::vector<LoadRequest> loadRequests;

  // The kind of full-screen ad on screen, if any.
  std::optional<AdKind> ShowingKind() const;
  HouseAd* Panel() const { return panel_.Get(); }

  // AdNetwork
  std::string_view NetworkName() const override { return "house"; }
  void Initialize(std::string_view sdkKey, AdNetworkListener* listener) override;
  void SetListener(AdNetworkListener* listener) override { listener_ = listener; }
  bool IsInitialized() const override { return initialized_; }
  void Load(AdKind kind, const std::string& unit) override;
  bool IsReady(AdKind kind, const std::string& unit) const override;
  void Show(AdKind kind, const std::string& unit, std::string_view placement) override;
  bool IsShowingFullScreen() const override { return ShowingKind().has_value(); }
  void CreateBanner(const std::string& unit, engine::Color background) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;
  AdBannerRect BannerLayout(const std::string& unit) const override;
  float ScreenDensity() const override;
  float ScreenHeightPixels() const override;
  void ShowTestScreen() override;

  // The panel's notices.
  void OnPanelClicked();
  void OnPanelWatched();
  void OnPanelClosed();
  void OnBannerClicked();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class UnitState { Empty, Loading, Ready };
  struct Unit {
    AdKind kind = AdKind::Interstitial;
    UnitState state = UnitState::Empty;
    double dueAt = 0;
  };
  double Roll();
  void FinishLoad(const std::string& unit, Unit& state);
  void PayImpression(AdKind kind, const std::string& unit);
  void LayOutBanner();

  std::mt19937_64 random_;
  AdNetworkListener* listener_ = nullptr;
  bool initialized_ = false;
  bool initializeDue_ = false;
  std::map<std::string, Unit> units_;
  engine::Handle<HouseAd> panel_;
  std::string panelUnit_;
  std::string bannerUnit_;
  engine::Handle<engine::GameObject> banner_;
  engine::Handle<engine::RectTransform> bannerRect_;
  bool bannerWanted_ = false;  // shown by the game; drawn once it has an ad
};

}  // namespace game

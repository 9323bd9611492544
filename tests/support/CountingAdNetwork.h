/*
 * Stands in for a real ad network so that a test can count load requests by kind. Constructing it
 * registers the object through Use, builds a mediation manager with its two ids set, initializes
 * it and then empties the record. From then on each Load call appends its kind to loads, and Loads
 * counts the matches. IsReady stays false and the show and banner calls do nothing, so requests
 * are all a test can observe here.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/AdMediationManager.h"
#include "game/services/AdNetwork.h"

namespace testing_support {

// An ad network that starts at once, never has an ad and remembers every load asked of it; with
// the mediation manager it makes, each interstitial that passes the game's rules asks for one load.
class CountingAdNetwork final : public game::AdNetwork {
 public:
  CountingAdNetwork() {
    Use(this);
    manager = engine::GameObject::Create("AdMediationManager")->AddComponent<game::AdMediationManager>();
    manager->currentInterstitialId = "inter";
    manager->currentRewardedAdId = "rewarded";
    game::AdMediationManager::Initialize(false, false, true, true);
    // Drops loads requested during start-up, so two later interstitial requests count as 2, not 3.
    loads.clear();
  }
  ~CountingAdNetwork() override { Use(nullptr); }

  int Loads(game::AdKind kind) const {
    return static_cast<int>(std::count(loads.begin(), loads.end(), kind));
  }

  std::string_view NetworkName() const override { return "counting"; }
  void Initialize(std::string_view, game::AdNetworkListener* listener) override {
    // Set before the callback, which runs inside this call, so a listener asking IsInitialized
    // already gets true.
    initialized_ = true;
    if (listener) listener->OnNetworkInitialized();
  }
  void SetListener(game::AdNetworkListener*) override {}
  bool IsInitialized() const override { return initialized_; }
  void Load(game::AdKind kind, const std::string&) override { loads.push_back(kind); }
  bool IsReady(game::AdKind, const std::string&) const override { return false; }
  void Show(game::AdKind, const std::string&, std::string_view) override {}
  bool IsShowingFullScreen() const override { return false; }
  void CreateBanner(const std::string&, engine::Color) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner(const std::string&) override {}
  void DestroyBanner(const std::string&) override {}
  game::AdBannerRect BannerLayout(const std::string&) const override { return {}; }
  float ScreenDensity() const override { return 1; }
  float ScreenHeightPixels() const override { return 0; }
  void ShowTestScreen() override {}

  game::AdMediationManager* manager = nullptr;
  std::vector<game::AdKind> loads;

 private:
  bool initialized_ = false;
};

}  // namespace testing_support

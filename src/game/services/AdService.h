#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace game {

// The advertisement network as the game sees it. Results come back on the main thread, and every
// request answers: a caller never waits for an ad that cannot come.
class AdService {
 public:
  virtual ~AdService() = default;

  virtual void ShowBanner() = 0;
  // Calls `done` once, with whether an ad was shown.
  virtual void ShowInterstitial(std::string_view placement, std::function<void(bool shown)> done) = 0;
  // May an app-open ad show while the game loads?
  virtual bool AppOpenAdsOn() const = 0;

  static AdService* Instance() { return instance_.get(); }
  // Replaces the instance; null removes it.
  static void Install(std::unique_ptr<AdService> service) { instance_ = std::move(service); }

 private:
  static inline std::unique_ptr<AdService> instance_;
};

}  // namespace game

#pragma once
#include <string>
#include <string_view>

namespace game {

// What the ad layer asks of the game above it: the build's rules, where the player is for the
// analytics of each shown ad, and a short notice on screen. The game's flow controller provides it.
class AdPlacementContext {
 public:
  virtual ~AdPlacementContext() = default;

  // A test build shows no ads: every ad continuation runs at once.
  virtual bool IsTestBuild() const = 0;
  // The developer switch that grants rewards without an ad.
  virtual bool GrantsRewardsWithoutAds() const = 0;
  virtual std::string GameModeName() const = 0;
  virtual int CurrentLevel() const = 0;
  virtual void ShowToast(std::string_view text) = 0;

  static AdPlacementContext* Current() { return instance_; }
  // Not owned; null removes it.
  static void Use(AdPlacementContext* context) { instance_ = context; }

 private:
  static inline AdPlacementContext* instance_ = nullptr;
};

}  // namespace game

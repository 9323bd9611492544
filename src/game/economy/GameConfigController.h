#pragma once
#include <string>
#include <vector>

#include "game/economy/ClassicStaminaConfigData.h"
#include "game/economy/StaminaConfigData.h"
#include "game/common/Singleton.h"

namespace game {

// The game's tuning values, read directly by every consumer. Each field starts at the built-in value
// below; only a successful remote fetch overwrites them, for the rest of that run.
class GameConfigController : public Singleton<GameConfigController> {
 public:
  // Developer switches: no advertisements at all, and developer test features.
  static inline bool isTestAPK = false;
  static inline bool isTestMode = false;
  // Developer switch: rewards are granted without watching an ad.
  static inline bool rewardsWithoutAds = false;

  // The built-in stamina rules; also what a save record made before this component wakes is filled from.
  static StaminaConfigData BuiltInArtStamina() { return {5, 1800, 20}; }
  static StaminaConfigData BuiltInHardStamina() { return {5, 1800, 20}; }
  static ClassicStaminaConfigData BuiltInClassicStamina() { return {{5, 1800, 20}}; }

  // Off by default: the game must play offline.
  bool checkInternet = false;
  bool enableAppOpenAd = true;
  bool showAppOpenAdOnFirstOpen = false;
  int levelShowRating = 5;
  int interstitialFrequency = 60;
  int levelAllowInterstitial = 5;
  int randomLevelFrom = 10;
  // Empty: no update prompt until the remote configuration names a version.
  std::string gameVersionToCheckForUpdate;
  float delayShowCloseButtonPopupUnlockArtMap = 2.0f;
  int numUndoRvAdd = 3;
  bool activeUndoFeature = true;
  bool showInterstitialWhenRestart = false;
  bool showInterstitialWhenBackFromTheme = false;
  bool allowInterstitialForArtAndHardMode = true;
  int levelUnlockArtHardMode = 4;
  bool usePrePopupRating = true;
  float delayShowInterPopupWin = 0.5f;
  StaminaConfigData staminaArtModeConfig = BuiltInArtStamina();
  StaminaConfigData staminaHardModeConfig = BuiltInHardStamina();
  ClassicStaminaConfigData staminaClassicModeConfig = BuiltInClassicStamina();
  int priceGemUnlockTheme = 10;
  std::vector<int> multiBoosterGemCostInALevel{1, 2, 3};
  // Classic play is free: a successful fetch turns classic lives off anyway.
  bool useStaminaClassicMode = false;

  // Classic level numbers at which art maps sit on the level map: 10, 20, ..., 200.
  std::vector<int> artMaps = DefaultArtMaps();
  int addUndoFirstInstall = 3;
  int starsAllowRealRating = 4;
  bool useInAppRating = true;

  // The classic level numbers after the remote adjustment; 1..n until a fetch changes it.
  std::vector<int> levelIndex;
  bool fetchCompleted = false;
  float _fetchRequestedTime = 0;

  // The remote "levelAdjustment" text (swaps and removals of classic levels); empty until a fetch.
  std::string levelAdjustment;

  // levelIndex = 1, 2, ..., totalLevels.
  void BuildLevelIndex(int totalLevels);
  // After the levels are counted: levelIndex rebuilt from the count and the adjustment applied again.
  int TotalLevel() const { return static_cast<int>(levelIndex.size()); }
  // The entry at position map (counted from 1), the position held to the list; 0 for an empty list.
  int GetLevelIndexAfterSwap(int map) const;

  static std::vector<int> DefaultArtMaps();
};

}  // namespace game

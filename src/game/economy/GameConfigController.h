#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/routine/Routine.h"
#include "game/common/EventDelegate.h"
#include "game/economy/ClassicStaminaConfigData.h"
#include "game/economy/StaminaConfigData.h"
#include "game/common/Singleton.h"

namespace game {

// The game's tuning values, read directly by every consumer. Each field starts at the built-in value
// below; only a successful remote fetch overwrites them, for the rest of that run. Every fetched value
// is checked first: a missing, mistyped or out-of-range one keeps the field as it was, with a log line.
class GameConfigController : public Singleton<GameConfigController> {
 public:
  static constexpr const char* LogPrefix = "[GameConfigController] ";

  // Developer switches: no advertisements at all, and developer test features.
  static inline bool isTestAPK = false;
  static inline bool isTestMode = false;
  // The built-in classic lives switch (the command line's --classic-lives); a fetched configuration
  // always turns classic lives off.
  static inline bool classicLivesBuiltIn = false;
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
  bool useStaminaClassicMode = classicLivesBuiltIn;

  // Classic level numbers at which art maps sit on the level map: 10, 20, ..., 200.
  std::vector<int> artMaps = DefaultArtMaps();
  int addUndoFirstInstall = 3;
  int starsAllowRealRating = 4;
  bool useInAppRating = true;

  // The classic level numbers after the remote adjustment; 1..n until a fetch changes it.
  std::vector<int> levelIndex;
  // Values were applied in this run.
  bool fetchCompleted = false;
  // The fetch has ended, applied or not; the loading screen stops waiting then.
  bool fetchEnded = false;
  float _fetchRequestedTime = 0;

  // The remote "levelAdjustment" text (swaps and removals of classic levels) last applied; empty until
  // a fetch brings one.
  std::string levelAdjustment;

  // levelIndex from the level count, then the fetch routine: wait for the analytics service, fetch,
  // poll the answer once a frame, apply it on success.
  void Initialize();
  // After the levels are counted again: levelIndex rebuilt from the count and the adjustment applied.
  void OnTotalLevelChange();
  // levelIndex = 1, 2, ..., totalLevels.
  void BuildLevelIndex(int totalLevels);
  int TotalLevel() const { return static_cast<int>(levelIndex.size()); }
  // The entry at position map (counted from 1), the position held to the list; 0 for an empty list.
  int GetLevelIndexAfterSwap(int map) const;

  // Called with no arguments after fetched values are applied; a receiver that is gone is skipped.
  void SubscribeFetchSucceeded(EventDelegate listener);
  void UnsubscribeFetchSucceeded(const EventDelegate& listener);

  // (major, minor) from the first two parts of a "1.10.2" text; none for fewer parts or parts that
  // are not whole numbers.
  static std::optional<std::pair<int, int>> ParseVersion(std::string_view version);
  // The installed version is older than the remote one; false when either does not parse.
  static bool IsOlderVersion(std::string_view installed, std::string_view remote);

  // The value in force under a configuration key (or "levelIndex", "fetchCompleted") as text: flags
  // "true"/"false", numbers as written, lists joined by ",", stamina records as JSON. None for a
  // key this game does not read. For scripts and the developer log.
  std::optional<std::string> ValueText(std::string_view key) const;

  static std::vector<int> DefaultArtMaps();

 private:
  using Json = nlohmann::ordered_json;

  engine::Routine FetchRoutine();
  void Report(const std::string& message) const;
  void Refuse(std::string_view key, const std::string& why) const;
  // The apply step: every key in order, the update check, the level adjustment, then the listeners.
  void Apply(const Json& remote);
  void LogUnknownKeys(const Json& remote) const;
  const Json* Value(std::string_view key) const;
  void ReadFlag(std::string_view key, bool& field) const;
  void ReadLong(std::string_view key, int& field, long long lowest, long long highest) const;
  void ReadLongIsOne(std::string_view key, bool& field) const;
  void ReadNumber(std::string_view key, float& field, double lowest, double highest, bool truncate) const;
  void ReadText(std::string_view key, std::string& field) const;
  // A JSON key's value: text holding JSON, or the JSON itself; none when absent, blank or unreadable.
  std::optional<Json> ReadJson(std::string_view key) const;
  void ReadStamina(std::string_view key, StaminaConfigData& field) const;
  void ReadMultipliers();
  void CheckForGameUpdate() const;
  void UpdateLevelAdjustment();
  // Applies `adjustment` to levelIndex; one that would leave no level is refused whole.
  void ApplyAdjustment(const std::string& adjustment);
  void RaiseFetchSucceeded();

  const Json* remote_ = nullptr;
  std::vector<EventDelegate> onRemoteConfigFetchSucceeded;
  bool initialized_ = false;
};

}  // namespace game

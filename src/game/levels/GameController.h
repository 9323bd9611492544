#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/common/Singleton.h"
#include "game/services/AdPlacementContext.h"

namespace game {

// Turns wins, restarts, skips and going home into level changes, and times each level attempt on
// real time. Interstitials go through the ad front door, which asks this controller for the build's
// rules and the player's place. A restart on a map's hard level first offers to keep the map's
// progress.
class GameController : public Singleton<GameController>, public AdPlacementContext {
 public:
  static constexpr const char* LogPrefix = "[GameController] ";
  // Past this many unplayable levels in a row the game stops moving on, so a broken install cannot
  // race the player's progress forward.
  static constexpr int MaxUnplayableLevelsInARow = 10;

  double startLevelTime = 0;  // real time of the current attempt's start
  int failCount = 0;
  bool isLoading = true;
  bool isFirstTimePlay = false;
  int unplayableLevelsInARow = 0;

  bool testBuild = false;

  int currentLevel() const;

  void OnWin(bool showInters, std::function<void()> callback);
  void Restart();
  void OnRestart(bool showInterstitial, bool resetSubLevel);
  void OnGoHome();
  void SkipLevel();
  void ShowInterstitial(int level, bool isWin, std::function<void()> callback);
  void TrackLose();
  void TrackStartLevelTime();
  void LoadNextLevel();
  // The current level's description cannot be built: the next level follows, as after a skip.
  void SkipUnplayableLevel();

  // AdPlacementContext
  bool IsTestBuild() const override;
  bool GrantsRewardsWithoutAds() const override;
  std::string GameModeName() const override;
  int CurrentLevel() const override { return currentLevel(); }
  void ShowToast(std::string_view text) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LogLevelEndEvent(int success);
};

}  // namespace game

#pragma once
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/ui/Singleton.h"

namespace game {

// Turns wins, restarts, skips and going home into level changes, and times each level attempt on
// real time. The interstitial and the restart offer belong to later features and are reached through
// hooks: unset, the interstitial is never shown (its continuation runs at once) and the restart offer
// is skipped.
class GameController : public Singleton<GameController> {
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

  // What the level end would send to analytics, kept for the log and for tests.
  struct LevelEnd {
    int level = 0;
    int mode = 0;
    std::string name;
    int seconds = 0;
    int success = 0;
    int subLevel = 0;
  };
  LevelEnd lastLevelEnd;

  // Later features: the interstitial request (calls `then` when done, shown or not), the restart
  // offer on a map's hard level (calls `skip` or `pay`), analytics, and the board's unlocked hole.
  std::function<void(std::function<void()> then)> requestInterstitial;
  std::function<void(std::function<void()> skip, std::function<void()> pay)> openRestartOffer;
  std::function<void(const LevelEnd&)> logLevelEnd;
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

 private:
  void LogLevelEndEvent(int success);
  engine::Routine SkipWhenBoardExists();
};

}  // namespace game

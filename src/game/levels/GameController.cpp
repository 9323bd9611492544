/*
 * Carries the game between level attempts: it reports how each attempt ended, saves wins, decides
 * whether an interstitial is due and asks LevelController to move on or reload. Wins enter through
 * OnWin and replays through Restart and OnRestart. LevelController owns the level counters, while
 * this class keeps the attempt's start time, the fail count and the count of unplayable levels. An
 * attempt has to be logged before the start time or the level counters change, since the log entry
 * reads both.
 */
#include "game/levels/GameController.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/levels/LevelController.h"
#include "game/ui/PopupRestart.h"
#include "game/ui/TopCanvas.h"
#include "game/services/AdHelper.h"
#include "game/services/AnalyticsManager.h"

namespace game {

// A duplicate leaves before registering, so it cannot take the ad context away from the instance
// in charge.
void GameController::Awake() {
  Singleton<GameController>::Awake();
  if (IsDuplicate()) return;
  AdPlacementContext::Use(this);
}

// Clears the context only if it is still this object; a dying duplicate must not unregister the
// survivor.
void GameController::OnDestroy() {
  if (AdPlacementContext::Current() == this) AdPlacementContext::Use(nullptr);
}

bool GameController::IsTestBuild() const { return testBuild || GameConfigController::isTestAPK; }

bool GameController::GrantsRewardsWithoutAds() const { return GameConfigController::rewardsWithoutAds; }

std::string GameController::GameModeName() const {
  const LevelController* levels = LevelController::Instance();
  return AnalyticsManager::ModeName(levels ? levels->gameMode : GameMode::Classic);
}

void GameController::ShowToast(std::string_view text) {
  if (TopCanvas* top = TopCanvas::Instance()) top->ShowToast(std::string(text));
}

int GameController::currentLevel() const {
  const LevelController* levels = LevelController::Instance();
  return levels ? levels->CurrentLevel() : 0;
}

void GameController::LogLevelEndEvent(int success) {
  const LevelController* levels = LevelController::Instance();
  // Whole seconds of real time, cut toward zero.
  const int seconds = static_cast<int>(std::trunc(engine::Time::UnscaledTime() - startLevelTime));
  const std::string name = levels ? levels->currentMapString : "";
  engine::Log::Info(std::string(LogPrefix) + "level end: " + name + (success ? " won" : " not won") + " after " +
                    std::to_string(seconds) + " s");
  AnalyticsManager::LogLevelEnd(currentLevel(), levels ? levels->gameMode : GameMode::Classic, name, seconds,
                                success != 0, levels ? levels->currentSubLevel : 0);
}

// The attempt is logged first because PrepareNextLevel changes the sub-level the log entry reads.
// The callback is either called here or handed on with the interstitial.
void GameController::OnWin(bool showInters, std::function<void()> callback) {
  LogLevelEndEvent(1);
  if (LevelController* levels = LevelController::Instance()) levels->PrepareNextLevel();
  failCount = 0;
  // A win is on the disk before anything else is shown, so a game that dies afterwards keeps it.
  SaveController* save = SaveController::Instance();
  if (save) save->Save();
  if (showInters) {
    const SaveData* data = save ? &save->GetSaveData() : nullptr;
    // Read after PrepareNextLevel, so a classic win that completes level 4 is judged as level 5.
    const int highest = data && data->levelSaveData ? data->levelSaveData->highestLevel : currentLevel();
    ShowInterstitial(highest, true, std::move(callback));
  } else if (callback) {
    callback();
  }
}

void GameController::ShowInterstitial(int level, bool isWin, std::function<void()> callback) {
  const GameConfigController* config = GameConfigController::Instance();
  // Captures the callback by reference, so it may only run before the callback is moved into
  // AdHelper at the end.
  auto skip = [&callback] {
    if (callback) callback();
  };
  // With levelAllowInterstitial at 5, level 4 skips the ad and level 5 goes on to the next check.
  if (IsTestBuild() || (config && level < config->levelAllowInterstitial)) return skip();
  const LevelController* levels = LevelController::Instance();
  const bool classic = !levels || levels->gameMode == GameMode::Classic;
  // Without a config a classic win still shows an ad, but a restart does not.
  const bool wanted = isWin ? (classic || (config && config->allowInterstitialForArtAndHardMode))
                            : (config && config->showInterstitialWhenRestart);
  if (!wanted) return skip();
  AdHelper::ShowInterstitial(std::move(callback));
}

// On a map's hard level the player is offered to keep the map's progress: paying plays the hard level
// again without an interstitial, declining starts the map over.
void GameController::Restart() {
  const LevelController* levels = LevelController::Instance();
  TopCanvas* top = TopCanvas::Instance();
  // The offer stays null unless the last sub-level is in play and the popup can be had; the
  // restart then runs at once.
  auto* offer = levels && levels->IsLastSubLevel() && top ? TopCanvas::As<PopupRestart>(top->popupRestart()) : nullptr;
  if (!offer) {
    OnRestart(true, true);
    return;
  }
  offer->Show(
      [] {
        // The controller is looked up again when the player answers, as it may be gone by then.
        if (GameController* flow = GameController::Instance()) flow->OnRestart(true, true);
      },
      [] {
        if (GameController* flow = GameController::Instance()) flow->OnRestart(false, false);
      });
}

void GameController::OnRestart(bool showInterstitial, bool resetSubLevel) {
  if (showInterstitial) ShowInterstitial(currentLevel(), false, nullptr);
  LevelController* levels = LevelController::Instance();
  if (resetSubLevel && levels) levels->currentSubLevel = 1;
  // Logged before the reload and before the clock restarts, so the entry carries the finished
  // attempt's duration and map name.
  TrackLose();
  if (levels) levels->LoadCurrentScene();
  TrackStartLevelTime();
}

void GameController::OnGoHome() { ShowInterstitial(currentLevel(), false, nullptr); }

void GameController::TrackLose() {
  ++failCount;
  LogLevelEndEvent(0);
}

void GameController::TrackStartLevelTime() { startLevelTime = engine::Time::UnscaledTime(); }

void GameController::LoadNextLevel() {
  if (LevelController* levels = LevelController::Instance()) {
    levels->PrepareNextLevel();
    levels->StartLevel();
  }
  TrackStartLevelTime();
}

void GameController::SkipUnplayableLevel() {
  // The first ten calls move on; the eleventh logs an error and stays put.
  if (++unplayableLevelsInARow > MaxUnplayableLevelsInARow) {
    engine::Log::Error(std::string(LogPrefix) + std::to_string(MaxUnplayableLevelsInARow) +
                       " levels in a row could not be played; not moving on further");
    return;
  }
  LoadNextLevel();
}

void GameController::SkipLevel() {
  // The board of the level in play listens; a level still loading has none yet and ignores it.
  EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnSkipLevel);
}

}  // namespace game

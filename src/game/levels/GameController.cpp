#include "game/levels/GameController.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/board/PlateGameController.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/levels/LevelController.h"

namespace game {
namespace {

constexpr float SkipRetrySeconds = 1;

}  // namespace

int GameController::currentLevel() const {
  const LevelController* levels = LevelController::Instance();
  return levels ? levels->CurrentLevel() : 0;
}

void GameController::LogLevelEndEvent(int success) {
  const LevelController* levels = LevelController::Instance();
  LevelEnd end;
  end.level = currentLevel();
  end.mode = levels ? static_cast<int>(levels->gameMode) : 0;
  end.name = levels ? levels->currentMapString : "";
  // Whole seconds of real time, cut toward zero.
  end.seconds = static_cast<int>(std::trunc(engine::Time::UnscaledTime() - startLevelTime));
  end.success = success;
  end.subLevel = levels ? levels->currentSubLevel : 0;
  lastLevelEnd = end;
  engine::Log::Info(std::string(LogPrefix) + "level end: " + end.name + (success ? " won" : " not won") + " after " +
                    std::to_string(end.seconds) + " s");
  if (logLevelEnd) logLevelEnd(end);
}

void GameController::OnWin(bool showInters, std::function<void()> callback) {
  PlateGameController::unlockedHole = false;
  LogLevelEndEvent(1);
  if (LevelController* levels = LevelController::Instance()) levels->PrepareNextLevel();
  failCount = 0;
  if (showInters) {
    SaveController* save = SaveController::Instance();
    const SaveData* data = save ? &save->GetSaveData() : nullptr;
    const int highest = data && data->levelSaveData ? data->levelSaveData->highestLevel : currentLevel();
    ShowInterstitial(highest, true, std::move(callback));
  } else if (callback) {
    callback();
  }
}

void GameController::ShowInterstitial(int level, bool isWin, std::function<void()> callback) {
  const GameConfigController* config = GameConfigController::Instance();
  auto skip = [&callback] {
    if (callback) callback();
  };
  if (testBuild || (config && level < config->levelAllowInterstitial)) return skip();
  const LevelController* levels = LevelController::Instance();
  const bool classic = !levels || levels->gameMode == GameMode::Classic;
  const bool wanted = isWin ? (classic || (config && config->allowInterstitialForArtAndHardMode))
                            : (config && config->showInterstitialWhenRestart);
  if (!wanted || !requestInterstitial) return skip();
  requestInterstitial(callback ? std::move(callback) : [] {});
}

void GameController::Restart() {
  const LevelController* levels = LevelController::Instance();
  if (!levels || !levels->IsLastSubLevel()) {
    OnRestart(true, true);
    return;
  }
  auto skip = [this] { OnRestart(true, true); };
  auto pay = [this] { OnRestart(false, false); };
  if (openRestartOffer) {
    openRestartOffer(skip, pay);
  } else {
    skip();
  }
}

void GameController::OnRestart(bool showInterstitial, bool resetSubLevel) {
  if (showInterstitial) ShowInterstitial(currentLevel(), false, nullptr);
  LevelController* levels = LevelController::Instance();
  if (resetSubLevel && levels) levels->currentSubLevel = 1;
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
  if (++unplayableLevelsInARow > MaxUnplayableLevelsInARow) {
    engine::Log::Error(std::string(LogPrefix) + std::to_string(MaxUnplayableLevelsInARow) +
                       " levels in a row could not be played; not moving on further");
    return;
  }
  LoadNextLevel();
}

void GameController::SkipLevel() {
  if (PlateGameController* board = engine::SceneManager::FindObjectOfType<PlateGameController>(true)) {
    board->DoWin(false, true);
    return;
  }
  StartCoroutine(SkipWhenBoardExists());
}

engine::Routine GameController::SkipWhenBoardExists() {
  co_await engine::RealSeconds(SkipRetrySeconds);
  if (PlateGameController* board = engine::SceneManager::FindObjectOfType<PlateGameController>(true)) board->DoWin(false, true);
}

}  // namespace game

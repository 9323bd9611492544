#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

std::string LevelPhase(int level, int subLevel) { return std::to_string(level) + "-" + std::to_string(subLevel); }

}  // namespace

void AnalyticsManager::LogEvent(std::string_view name, const AnalyticsService::Params& params) {
  if (AnalyticsService* service = AnalyticsService::Instance()) service->LogEvent(name, params);
}

std::string AnalyticsManager::ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Classic: return "Classic";
    case GameMode::Art: return "Art";
    case GameMode::Hard: return "Hard";
    default: return "None";
  }
}

void AnalyticsManager::LogLevelStart(int level, GameMode gameMode, const std::string& currentMap, int subLevel) {
  LogEvent("level_start", {{"level", static_cast<long long>(level)},
                           {"level_mode", ModeName(gameMode)},
                           {"map", currentMap},
                           {"level_phase", LevelPhase(level, subLevel)}});
}

void AnalyticsManager::LogLevelEnd(int level, GameMode gameMode, const std::string& currentMap, int playTime,
                                   bool isWin, int subLevel) {
  LogEvent("level_end", {{"level", static_cast<long long>(level)},
                         {"level_mode", ModeName(gameMode)},
                         {"playtime", static_cast<long long>(playTime)},
                         {"map", currentMap},
                         {"success", static_cast<long long>(isWin ? 1 : 0)},
                         {"level_phase", LevelPhase(level, subLevel)}});
}

}  // namespace game

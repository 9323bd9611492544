#pragma once
#include <string>
#include <string_view>

#include "game/common/GameMode.h"
#include "game/services/AnalyticsService.h"

namespace game {

// The front door of every analytics call the game makes; it shapes the game's events and hands them
// to the analytics service made at boot (none: nothing is sent).
class AnalyticsManager {
 public:
  AnalyticsManager() = delete;

  static void LogEvent(std::string_view name, const AnalyticsService::Params& params = {});
  // "Classic", "Art", "Hard"; "None" for no mode.
  static std::string ModeName(GameMode mode);
  static void LogLevelStart(int level, GameMode gameMode, const std::string& currentMap, int subLevel);
  static void LogLevelEnd(int level, GameMode gameMode, const std::string& currentMap, int playTime, bool isWin,
                          int subLevel);
};

}  // namespace game

#pragma once
#include <string>
#include <string_view>

#include "game/common/GameMode.h"
#include "game/services/AdRevenueInfo.h"
#include "game/services/AnalyticsService.h"

namespace game {

// The front door of every analytics call the game makes: it shapes the game's events and fans each out
// to the service wrappers in a fixed shape per service (none made: nothing is sent).
class AnalyticsManager {
 public:
  AnalyticsManager() = delete;

  static void LogEvent(std::string_view name, const AnalyticsService::Params& params = {});
  static void LogEvent(std::string_view name, std::string_view key, std::string_view value);
  static void SetUserProperty(std::string_view name, std::string_view value);
  // Counts this launch and sends the launch-count events.
  static void LogAppOpen();
  // Campaign and ad milestones: the primary service and the attribution service only.
  static void LogPrimaryAndAttribution(std::string_view name, const AnalyticsService::Params& params = {});
  static void LogAdRevenue(const AdRevenueInfo& info);
  // An ad request, load, show, click, failed show or reward, for the design-event service.
  static void LogAdEvent(std::string_view adFormat, std::string_view action, std::string_view platform,
                         std::string_view adUnit);
  // The primary service has passed its start-up check; calls made before are held until then. True
  // when there is no primary service at all.
  static bool IsPrimaryReady();
  // "Classic", "Art", "Hard"; "None" for no mode.
  static std::string ModeName(GameMode mode);
  static void LogLevelStart(int level, GameMode gameMode, const std::string& currentMap, int subLevel);
  static void LogLevelEnd(int level, GameMode gameMode, const std::string& currentMap, int playTime, bool isWin,
                          int subLevel);
};

}  // namespace game

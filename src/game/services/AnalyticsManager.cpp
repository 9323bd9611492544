#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

std::string LevelPhase(int level, int subLevel) { return std::to_string(level) + "-" + std::to_string(subLevel); }

}  // namespace

void AnalyticsManager::LogEvent(std::string_view name, const AnalyticsService::Params& params) {
  if (AnalyticsService* service = AnalyticsService::Instance()) service->LogEvent(name, params);
}

void AnalyticsManager::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
  LogEvent(name, {{std::string(key), std::string(value)}});
}

void AnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
  LogEvent("user_property", {{std::string(name), std::string(value)}});
}

void AnalyticsManager::LogAppOpen() { LogEvent("app_open"); }

void AnalyticsManager::LogPrimaryAndAttribution(std::string_view name, const AnalyticsService::Params& params) {
  LogEvent(name, params);
}

void AnalyticsManager::LogAdRevenue(const AdRevenueInfo& info) {
  LogEvent("ad_impression", {{"ad_platform", info.platform},
                             {"ad_source", info.networkName},
                             {"ad_unit_name", info.adUnitId},
                             {"ad_format", info.adFormat},
                             {"value", info.revenue},
                             {"currency", std::string("USD")}});
}

void AnalyticsManager::LogAdEvent(std::string_view adFormat, std::string_view action, std::string_view platform,
                                  std::string_view adUnit) {
  LogEvent("ad", {{"format", std::string(adFormat)},
                  {"action", std::string(action)},
                  {"platform", std::string(platform)},
                  {"unit", std::string(adUnit)}});
}

bool AnalyticsManager::IsPrimaryReady() { return true; }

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

/*
 * Spreads each analytics call over the services that exist in this run, skipping those whose
 * instance is null, so callers need not know which are present. The routes differ: plain events go
 * to the cloud, design and event managers, user properties leave out the design manager, and
 * campaign events go to the cloud and attribution managers. The level methods build shared
 * parameters for a plain event and then send separate progression records. The only state kept
 * here is the count of app opens in the key-value store.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/platform/KeyValueStore.h"
#include "game/common/GameConstant.h"
#include "game/services/AttributionManager.h"
#include "game/services/CloudAnalyticsManager.h"
#include "game/services/DesignAnalyticsManager.h"
#include "game/services/EventAnalyticsManager.h"

namespace game {
namespace {

constexpr const char* AppOpenKey = "app_open";

// Level 12 with sub-level 3 gives "12-3"; the dash keeps it apart from level 1 with sub-level 23.
std::string LevelPhase(int level, int subLevel) { return std::to_string(level) + "-" + std::to_string(subLevel); }

std::string LevelName(int level) { return "level_" + std::to_string(level); }

using Key = GameConstant::TrackingKey;

std::string K(std::string_view key) { return std::string(key); }

}  // namespace

void AnalyticsManager::LogEvent(std::string_view name, const AnalyticsService::Params& params) {
  if (CloudAnalyticsManager* primary = CloudAnalyticsManager::Instance()) primary->LogEvent(name, params);
  if (DesignAnalyticsManager* third = DesignAnalyticsManager::Instance()) third->LogEvent(name, params);
  if (EventAnalyticsManager* second = EventAnalyticsManager::Instance()) second->LogEvent(name, params);
}

void AnalyticsManager::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
  if (CloudAnalyticsManager* primary = CloudAnalyticsManager::Instance()) primary->LogEvent(name, key, value);
  if (DesignAnalyticsManager* third = DesignAnalyticsManager::Instance()) third->LogEvent(name, key, value);
  if (EventAnalyticsManager* second = EventAnalyticsManager::Instance()) second->LogEvent(name, key, value);
}

void AnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
  if (CloudAnalyticsManager* primary = CloudAnalyticsManager::Instance()) primary->SetUserProperty(name, value);
  if (EventAnalyticsManager* second = EventAnalyticsManager::Instance()) second->SetUserProperty(name, value);
}

void AnalyticsManager::LogAppOpen() {
  // Holds the opens before this one, so a first run reads 0 and reports 1.
  const int opened = engine::KeyValueStore::GetInt(AppOpenKey, 0);
  // Only the second to fourth opens are campaign events: a stored 1 logs "campaign_session_2" and
  // a stored 3 logs "campaign_session_4". The first open and those from the fifth on log none.
  if (opened >= 1 && opened <= 3) LogPrimaryAndAttribution("campaign_session_" + std::to_string(opened + 1));
  LogEvent("app_open", {{"count", static_cast<long long>(opened + 1)}});
  SetUserProperty("app_open", std::to_string(opened + 1));
  engine::KeyValueStore::SetInt(AppOpenKey, opened + 1);
  // Saved at once, so that a run that is killed early still counts and the next one does not
  // report the same number.
  engine::KeyValueStore::Save();
}

void AnalyticsManager::LogPrimaryAndAttribution(std::string_view name, const AnalyticsService::Params& params) {
  // Leaves out the design and event managers; a name that should reach those has to go through
  // LogEvent.
  if (CloudAnalyticsManager* primary = CloudAnalyticsManager::Instance()) primary->LogEvent(name, params);
  if (AttributionManager* attribution = AttributionManager::Instance()) attribution->LogEvent(name, params);
}

void AnalyticsManager::LogAdRevenue(const AdRevenueInfo& info) {
  if (CloudAnalyticsManager* primary = CloudAnalyticsManager::Instance()) primary->LogAdRevenue(info);
  if (AttributionManager* attribution = AttributionManager::Instance()) attribution->LogAdRevenue(info);
  // The design manager takes revenue through its own impression call, and the event manager gets
  // none.
  if (DesignAnalyticsManager* third = DesignAnalyticsManager::Instance()) third->OnImpression(info);
}

void AnalyticsManager::LogAdEvent(std::string_view adFormat, std::string_view action, std::string_view platform,
                                  std::string_view adUnit) {
  // Steps of an ad's life, such as "request" or "clicked", go to the design manager alone.
  if (DesignAnalyticsManager* third = DesignAnalyticsManager::Instance()) third->LogAdEvent(adFormat, action, platform, adUnit);
}

// A run without the service hub (a tool, a test of one part) has no check to wait for.
bool AnalyticsManager::IsPrimaryReady() {
  // The null test comes first, so the service state is asked only when a primary manager exists.
  return !CloudAnalyticsManager::Instance() || CloudAnalyticsManager::IsServiceReady();
}

std::string AnalyticsManager::ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Classic: return "Classic";
    case GameMode::Art: return "Art";
    case GameMode::Hard: return "Hard";
    // Modes without a name of their own share "None", the same word the ad events use when no game
    // context is set.
    default: return "None";
  }
}

void AnalyticsManager::LogLevelStart(int level, GameMode gameMode, const std::string& currentMap, int subLevel) {
  const std::string mode = ModeName(gameMode);
  LogEvent(Key::level_start, {{K(Key::level), static_cast<long long>(level)},
                               {K(Key::level_mode), mode},
                               {K(Key::map), currentMap},
                               {K(Key::level_phase), LevelPhase(level, subLevel)}});
  // The two services are given different words for the same step, "started" here and "start"
  // below, so the strings must not be merged.
  if (EventAnalyticsManager* second = EventAnalyticsManager::Instance()) second->LogProgression("started", mode, LevelName(level));
  if (DesignAnalyticsManager* third = DesignAnalyticsManager::Instance()) third->LogProgression("start", mode, LevelName(level));
}

void AnalyticsManager::LogLevelEnd(int level, GameMode gameMode, const std::string& currentMap, int playTime,
                                   bool isWin, int subLevel) {
  const std::string mode = ModeName(gameMode);
  if (isWin) {
    const char* property = gameMode == GameMode::Art ? "level_art_max" : gameMode == GameMode::Hard ? "level_hard_max" : "level_max";
    // Stores the level after the one just won: a win on level 7 in Art mode sets "level_art_max"
    // to "8". A loss leaves the property as it was.
    SetUserProperty(property, std::to_string(level + 1));
  }
  LogEvent(Key::level_end, {{K(Key::level), static_cast<long long>(level)},
                             {K(Key::level_mode), mode},
                             {K(Key::playtime), static_cast<long long>(playTime)},
                             {K(Key::map), currentMap},
                             {K(Key::success), static_cast<long long>(isWin ? 1 : 0)},
                             {K(Key::level_phase), LevelPhase(level, subLevel)}});
  if (EventAnalyticsManager* second = EventAnalyticsManager::Instance()) {
    // A win is "completed" here but "complete" for the design manager, and a loss "failed" against
    // "fail"; each pair belongs to its own service.
    second->LogProgression(isWin ? "completed" : "failed", mode, LevelName(level));
  }
  if (DesignAnalyticsManager* third = DesignAnalyticsManager::Instance()) {
    third->LogProgression(isWin ? "complete" : "fail", mode, LevelName(level));
  }
}

}  // namespace game

/*
 * Builds the third service's records and hands them to the installed writer at once, with no
 * queue. Names of more than one part are joined with colons, and JSON fields carry further detail.
 * Impressions pass only after SubscribeToImpressions; the other log calls depend on neither it nor
 * Initialize.
 */
#include "game/services/DesignAnalyticsManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"
#include "game/services/AnalyticsParams.h"

namespace game {
namespace {

void Record(std::string_view kind, std::string_view name, const nlohmann::ordered_json& params) {
  if (AnalyticsService* writer = AnalyticsService::Instance()) {
    writer->Record(DesignAnalyticsManager::ServiceName, kind, name, params);
  }
}

// Parts are joined as they are, so a colon inside one reads as a further separator.
std::string Path(std::string_view a, std::string_view b, std::string_view c) {
  return std::string(a) + ":" + std::string(b) + ":" + std::string(c);
}

}  // namespace

void DesignAnalyticsManager::SubscribeToImpressions() {
  subscribed_ = true;
  engine::Log::Info("[DesignAnalyticsManager] listening for the mediation layer's impressions");
}

void DesignAnalyticsManager::Initialize() { engine::Log::Info("[DesignAnalyticsManager] initialised"); }

void DesignAnalyticsManager::LogEvent(std::string_view name) { Record("design", name, nlohmann::ordered_json::object()); }

void DesignAnalyticsManager::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
  Record("design", Path(name, key, value), nlohmann::ordered_json::object());
}

// For "end" with level 12 and win "t" this records "end" with both fields, then "end:level:12" and
// "end:win:t", one record more than there are entries.
void DesignAnalyticsManager::LogEvent(std::string_view name, const AnalyticsService::Params& params) {
  Record("design", name, AnalyticsParams::ToJson(params));
  for (const auto& [key, value] : params) {
    Record("design", Path(name, key, AnalyticsParams::Text(value)), nlohmann::ordered_json::object());
  }
}

// "Art" and "12" give the name "Art:12"; both parts also travel as separate fields beside the
// status.
void DesignAnalyticsManager::LogProgression(std::string_view status, std::string_view first, std::string_view second) {
  Record("progression", std::string(first) + ":" + std::string(second),
         {{"status", std::string(status)}, {"progression01", std::string(first)}, {"progression02", std::string(second)}});
}

void DesignAnalyticsManager::LogAdEvent(std::string_view adFormat, std::string_view action, std::string_view platform,
                                        std::string_view adUnit) {
  // Platform and unit stay out of the path, so the same format and action share one event name
  // across ad units.
  Record("design", Path("ad", adFormat, action),
         {{"ad_platform", std::string(platform)}, {"ad_unit_name", std::string(adUnit)}});
}

void DesignAnalyticsManager::OnImpression(const AdRevenueInfo& info) {
  // An impression that comes before the subscription is dropped, not kept for later.
  if (!subscribed_) return;
  Record("ad_revenue", info.networkName,
         {{"ad_platform", info.platform},
          {"ad_source", info.networkName},
          {"ad_unit_name", info.adUnitId},
          {"ad_format", info.adFormat},
          {"value", info.revenue},
          {"currency", "USD"}});
}

}  // namespace game

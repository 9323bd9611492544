/*
 * Shapes events and ad-revenue reports for the attribution service and passes each straight to the
 * installed writer. Nothing is queued here: with no writer installed a call has no effect, and
 * neither log method waits for Initialize. Event values go through AnalyticsParams::Text first, so
 * a number arrives as a string.
 */
#include "game/services/AttributionManager.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"
#include "game/services/AnalyticsParams.h"

namespace game {
namespace {

void Record(std::string_view kind, std::string_view name, const nlohmann::ordered_json& params) {
  if (AnalyticsService* writer = AnalyticsService::Instance()) {
    writer->Record(AttributionManager::ServiceName, kind, name, params);
  }
}

}  // namespace

void AttributionManager::Initialize() {
  // An empty devKey changes just the log line; the service counts as started either way.
  started_ = true;
  engine::Log::Info(std::string("[AttributionManager] started") + (devKey.empty() ? " without a developer key" : "") +
                    "; ad-revenue module started");
}

void AttributionManager::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AttributionManager::LogEvent(std::string_view name, const AnalyticsService::Params& params) {
  if (name.empty()) return;
  // Starting from an object makes an event without parameters carry {} and not null.
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) fields[key] = AnalyticsParams::Text(value);
  Record("event", name, fields);
}

void AttributionManager::LogAdRevenue(const AdRevenueInfo& info) {
  char value[32];
  // Four decimals for the text copy: 0.01234 becomes "0.0123", while "revenue" keeps the unrounded
  // number.
  std::snprintf(value, sizeof value, "%.4f", info.revenue);
  Record("ad_revenue", info.networkName,
         {{"network", info.networkName},
          {"mediation", info.platform},
          {"revenue", info.revenue},
          {"currency", "USD"},
          {"additional",
           {{"ad_platform", info.platform},
            {"ad_source", info.networkName},
            {"ad_unit_name", info.adUnitId},
            {"ad_format", info.adFormat},
            {"value", std::string(value)},
            {"currency", "USD"}}}});
}

}  // namespace game

/*
 * Flattens each event's parameters into one text for the second service and records it through the
 * installed writer. Events and progressions go out at once, whether or not Initialize has run.
 * User properties alone wait in heldUserProperties_, and Initialize sends them in the order they
 * were set.
 */
#include "game/services/EventAnalyticsManager.h"

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"
#include "game/services/AnalyticsParams.h"

namespace game {
namespace {

void Record(std::string_view kind, std::string_view name, const nlohmann::ordered_json& params) {
  if (AnalyticsService* writer = AnalyticsService::Instance()) {
    writer->Record(EventAnalyticsManager::ServiceName, kind, name, params);
  }
}

}  // namespace

void EventAnalyticsManager::Initialize() {
  initialized_ = true;
  engine::Log::Info("[EventAnalyticsManager] initialised");
  // A property set twice before start-up is sent twice, the later value last. Clearing the list
  // afterwards keeps a repeated Initialize from sending them again.
  for (const auto& [name, value] : heldUserProperties_) SendUserProperty(name, value);
  heldUserProperties_.clear();
}

// Carries an empty "values", the same shape that an empty parameter list gives.
void EventAnalyticsManager::LogEvent(std::string_view name) { Record("event", name, {{"values", ""}}); }

void EventAnalyticsManager::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
  Record("event", name, {{"values", std::string(key) + "=" + std::string(value) + ";"}});
}

void EventAnalyticsManager::LogEvent(std::string_view name, const AnalyticsService::Params& params) {
  Record("event", name, {{"values", ParseEventValues(params)}});
}

void EventAnalyticsManager::LogProgression(std::string_view status, std::string_view environment,
                                           std::string_view name) {
  Record("progression", name,
         {{"status", std::string(status)}, {"environment", std::string(environment)}, {"name", std::string(name)}});
}

void EventAnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
  if (initialized_) {
    SendUserProperty(name, value);
  } else {
    // Stores owned strings, since the views may not outlive this call.
    heldUserProperties_.emplace_back(name, value);
  }
}

void EventAnalyticsManager::SendUserProperty(std::string_view name, std::string_view value) const {
  Record("user_property", name, {{"value", std::string(value)}});
}

// Level 12 and win "t" give "level=12;win=t;". Keys and values are not escaped, and a repeated key
// appears each time it is given.
std::string EventAnalyticsManager::ParseEventValues(const AnalyticsService::Params& params) {
  std::string text;
  for (const auto& [key, value] : params) text += key + "=" + AnalyticsParams::Text(value) + ";";
  return text;
}

}  // namespace game

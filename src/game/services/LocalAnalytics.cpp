#include "game/services/LocalAnalytics.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace game {

LocalAnalytics::LocalAnalytics(std::string path) : path_(std::move(path)) {}

void LocalAnalytics::LogEvent(std::string_view name, const Params& params) {
  nlohmann::ordered_json line;
  line["t"] = engine::Time::RealtimeSinceStartup();
  line["service"] = ServiceName;
  line["kind"] = "event";
  line["name"] = std::string(name);
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const auto& param : params) {
    nlohmann::ordered_json& field = fields[param.first];
    std::visit([&field](const auto& v) { field = v; }, param.second);
  }
  line["params"] = std::move(fields);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << line.dump() << '\n';
  if (!out && !failed_) {
    failed_ = true;
    engine::Log::Error("[AnalyticsManager] cannot write " + path_ + "; analytics events are dropped");
  }
}

}  // namespace game

/*
 * Turns each analytics call into one compact JSON line and appends it to the file at path_. The
 * file is opened anew for each record, so no handle is kept between calls. CheckDependencies opens
 * the same path in the same append mode, so it meets the same obstacles Record would.
 */
#include "game/services/LocalAnalytics.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace game {

LocalAnalytics::LocalAnalytics(std::string path) : path_(std::move(path)) {}

void LocalAnalytics::Record(std::string_view service, std::string_view kind, std::string_view name,
                            const nlohmann::ordered_json& params) {
  nlohmann::ordered_json line;
  line["t"] = engine::Time::RealtimeSinceStartup();
  line["service"] = std::string(service);
  line["kind"] = std::string(kind);
  line["name"] = std::string(name);
  // Anything but an object, null included, is written as {}, so a reader finds an object under
  // "params" in every line.
  line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << line.dump() << '\n';
  out.flush();
  // failed_ is never cleared, so the error is logged once per instance, while later calls still
  // try the file.
  if (!out && !failed_) {
    failed_ = true;
    engine::Log::Error("[AnalyticsManager] cannot write " + path_ + "; analytics calls are dropped");
  }
}

std::string LocalAnalytics::CheckDependencies() const {
  const std::filesystem::path file(path_);
  std::error_code ec;
  if (!std::filesystem::is_directory(file.parent_path(), ec)) return "data folder " + file.parent_path().string() + " missing";
  // Append mode creates a missing file and keeps existing lines, so this check can leave an empty
  // file behind.
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (!out) return "cannot open " + path_ + " for appending";
  return {};
}

}  // namespace game

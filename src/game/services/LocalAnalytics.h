#pragma once
#include <string>

#include "game/services/AnalyticsService.h"

namespace game {

// The analytics services of this machine: each call a service receives is appended as one JSON
// object per line to a file (analytics.jsonl in the data folder), so a player or a test can read back
// what was sent: {"t": seconds since start, "service": ..., "kind": ..., "name": ..., "params": {...}}.
class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* FileName = "analytics.jsonl";

  explicit LocalAnalytics(std::string path);

  void Record(std::string_view service, std::string_view kind, std::string_view name,
              const nlohmann::ordered_json& params) override;
  // The file's folder exists and the file opens for appending.
  std::string CheckDependencies() const override;

  const std::string& path() const { return path_; }

 private:
  const std::string path_;
  bool failed_ = false;  // said once; the game goes on without analytics
};

}  // namespace game

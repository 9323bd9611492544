#pragma once
#include <string>

#include "game/services/AnalyticsService.h"

namespace game {

// The analytics services of this machine: each call is appended as one JSON object per line to a
// file (analytics.jsonl in the data folder), so a player or a test can read back what was sent:
// {"t": seconds since start, "service": ..., "kind": "event", "name": ..., "params": {...}}.
class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* FileName = "analytics.jsonl";
  static constexpr const char* ServiceName = "primary";

  explicit LocalAnalytics(std::string path);

  void LogEvent(std::string_view name, const Params& params) override;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool failed_ = false;  // said once; the game goes on without analytics
};

}  // namespace game

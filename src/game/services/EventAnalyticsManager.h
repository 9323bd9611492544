#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/common/Singleton.h"
#include "game/services/AnalyticsService.h"

namespace game {

// The second analytics service: custom events carrying one flat text of "key=value;" pairs,
// progression events, and per-user attributes, which wait until the service has been initialised.
class EventAnalyticsManager final : public Singleton<EventAnalyticsManager> {
 public:
  static constexpr const char* ServiceName = "second";

  void Initialize();
  bool IsInitialized() const { return initialized_; }

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view key, std::string_view value);
  void LogEvent(std::string_view name, const AnalyticsService::Params& params);
  // "started", "completed" or "failed" of a progression named `name` in `environment`.
  void LogProgression(std::string_view status, std::string_view environment, std::string_view name);
  void SetUserProperty(std::string_view name, std::string_view value);

  // "a=1;b=t;": every entry as key=value; in the order given.
  static std::string ParseEventValues(const AnalyticsService::Params& params);

 private:
  void SendUserProperty(std::string_view name, std::string_view value) const;

  bool initialized_ = false;
  std::vector<std::pair<std::string, std::string>> heldUserProperties_;
};

}  // namespace game

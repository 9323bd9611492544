#pragma once
#include <string_view>

#include "game/common/Singleton.h"
#include "game/services/AdRevenueInfo.h"
#include "game/services/AnalyticsService.h"

namespace game {

// The third analytics service: "design" events named by colon-separated paths, with optional custom
// fields, progression events of up to two parts, and the mediation layer's impressions once
// subscribed to them.
class DesignAnalyticsManager final : public Singleton<DesignAnalyticsManager> {
 public:
  static constexpr const char* ServiceName = "third";

  void SubscribeToImpressions();
  void Initialize();

  void LogEvent(std::string_view name);
  // The design event "name:key:value".
  void LogEvent(std::string_view name, std::string_view key, std::string_view value);
  // The design event `name` with the entries as custom fields, then "name:key:value" for each.
  void LogEvent(std::string_view name, const AnalyticsService::Params& params);
  // "start", "complete" or "fail" of the progression first:second.
  void LogProgression(std::string_view status, std::string_view first, std::string_view second);
  // An ad's request, load, show, click, failed show or reward: the design event "ad:FORMAT:ACTION".
  void LogAdEvent(std::string_view adFormat, std::string_view action, std::string_view platform,
                  std::string_view adUnit);
  // A paid impression, when subscribed to them.
  void OnImpression(const AdRevenueInfo& info);

 private:
  bool subscribed_ = false;
};

}  // namespace game

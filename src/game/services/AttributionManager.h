#pragma once
#include <string>
#include <string_view>

#include "game/common/Singleton.h"
#include "game/services/AdRevenueInfo.h"
#include "game/services/AnalyticsService.h"

namespace game {

// The install-attribution service: started with the app's keys, then its ad-revenue module. It takes
// events with text parameters and ad-revenue reports; an event without a name is dropped.
class AttributionManager final : public Singleton<AttributionManager> {
 public:
  static constexpr const char* ServiceName = "attribution";

  // Set on the object that carries the service; the builds for the stores fill them in.
  std::string devKey;
  std::string iosAppId;

  void Initialize();
  bool IsStarted() const { return started_; }

  void LogEvent(std::string_view name);
  // Every value as its text.
  void LogEvent(std::string_view name, const AnalyticsService::Params& params);
  // The network, the mediation type, the revenue in US dollars and six fields, "value" as "0.0000".
  void LogAdRevenue(const AdRevenueInfo& info);

 private:
  bool started_ = false;
};

}  // namespace game

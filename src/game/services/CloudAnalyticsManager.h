#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/routine/Routine.h"
#include "game/common/Singleton.h"
#include "game/services/AdRevenueInfo.h"
#include "game/services/AnalyticsService.h"

namespace game {

// The primary analytics service, also the push-messaging client. Nothing is sent before its
// dependency check, which runs on a worker thread, has passed: calls made earlier are held, in the
// order they were made, and sent once a frame finds the service ready. A failed check leaves the
// service not ready for the whole run, its held calls unsent.
class CloudAnalyticsManager final : public Singleton<CloudAnalyticsManager> {
 public:
  static constexpr const char* ServiceName = "primary";
  static constexpr const char* PushServiceName = "push";
  static constexpr const char* LogPrefix = "[CloudAnalyticsManager] ";
  // Held calls beyond this push out the oldest: a service that never gets ready must not grow
  // without end.
  static constexpr std::size_t MaxHeldCalls = 1000;

  // A developer and test option: readiness comes no sooner than this many seconds of game time
  // after Initialize, so calls made before it can be watched arriving after it.
  static inline double readyAfterSeconds = 0;

  // The dependency check has passed (and any readiness delay is over).
  static bool IsServiceReady();

  // Clears readiness and starts the dependency check; once a run.
  void Initialize();

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view key, std::string_view value);
  void LogEvent(std::string_view name, const AnalyticsService::Params& params);
  void SetUserProperty(std::string_view name, std::string_view value);
  // "ad_impression" with the mediation platform, network, unit, format, revenue and currency.
  void LogAdRevenue(const AdRevenueInfo& info);

  std::size_t HeldCalls() const { return held_.size(); }
  std::size_t DroppedCalls() const { return dropped_; }

 protected:
  void OnDestroy() override;

 private:
  struct Call {
    std::string kind;
    std::string name;
    nlohmann::ordered_json params;
  };

  void Send(std::string kind, std::string_view name, nlohmann::ordered_json params);
  void Write(const Call& call) const;
  void Hold(Call call);
  engine::Routine WaitUntilReady();
  void BecomeReady();

  bool initialized_ = false;
  bool ready_ = false;
  double readyAt_ = 0;
  std::deque<Call> held_;
  std::size_t dropped_ = 0;
  // Set by the worker when the check passes; the future carries the failed check's name.
  std::shared_ptr<std::atomic<bool>> checkPassed_;
  std::future<std::string> check_;
};

}  // namespace game

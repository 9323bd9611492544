/*
 * Queues the primary service's calls until a background dependency check passes, then sends them
 * in order. Initialize starts the check on a worker, and a coroutine that polls it once a frame;
 * success leads to BecomeReady, which empties the queue. The log methods shape their parameters
 * and meet in Send, which writes or holds according to ready_. The worker hands back its answer
 * through the atomic flag and the future, and does not touch the queue.
 */
#include "game/services/CloudAnalyticsManager.h"

#include <chrono>
#include <utility>

#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/services/AnalyticsParams.h"

namespace game {

bool CloudAnalyticsManager::IsServiceReady() {
  const CloudAnalyticsManager* instance = Instance();
  return instance && instance->ready_;
}

void CloudAnalyticsManager::Initialize() {
  if (initialized_) {
    engine::Log::Warning(std::string(LogPrefix) + "already initialised; the check runs once a run");
    return;
  }
  initialized_ = true;
  ready_ = false;
  // Started at time 5 with a delay of 3, the service turns ready at 8 or later, even if the check
  // passes at 6.
  readyAt_ = engine::Time::UnscaledTime() + readyAfterSeconds;
  if (readyAfterSeconds > 0) {
    engine::Log::Info(std::string(LogPrefix) + "readiness put off by " + std::to_string(readyAfterSeconds) +
                      " s (developer option)");
  }
  // Owned jointly with the worker, so the flag stays alive while either side still uses it.
  checkPassed_ = std::make_shared<std::atomic<bool>>(false);
  AnalyticsService* writer = AnalyticsService::Instance();
  // The writer is looked up here, before the worker starts; without one the check itself fails and
  // the held calls stay unsent.
  check_ = std::async(std::launch::async, [writer, passed = checkPassed_]() -> std::string {
    std::string failure = writer ? writer->CheckDependencies() : std::string("no analytics writer");
    if (failure.empty()) passed->store(true);
    return failure;
  });
  StartCoroutine(WaitUntilReady());
}

engine::Routine CloudAnalyticsManager::WaitUntilReady() {
  for (;;) {
    co_await engine::NextFrame();
    // The zero timeout asks without blocking the frame. get() empties the future, so valid() keeps
    // later frames from reading it again while a readiness delay is still running.
    if (check_.valid() && check_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      const std::string failure = check_.get();
      if (!failure.empty()) {
        engine::Log::Error(std::string(LogPrefix) + "dependency check failed: " + failure +
                           "; the primary service stays not ready and its calls are not sent");
        co_return;
      }
    }
    // The flag still tells of the pass after the future has been consumed, which the wait for
    // readyAt_ relies on.
    if (checkPassed_->load() && engine::Time::UnscaledTime() >= readyAt_) {
      BecomeReady();
      co_return;
    }
  }
}

void CloudAnalyticsManager::BecomeReady() {
  engine::Log::Info(std::string(LogPrefix) + "analytics collection enabled");
  if (AnalyticsService* writer = AnalyticsService::Instance()) {
    writer->Record(PushServiceName, "event", "subscribe",
                   nlohmann::ordered_json{{"token_refresh", true}, {"message_received", true}});
  }
  engine::Log::Info(std::string(LogPrefix) + "push messaging: listening for the token and incoming messages");
  // Set before the queue is drained, so a call that reaches Send from here on is written directly
  // and does not join held_ during the loop.
  ready_ = true;
  const std::size_t count = held_.size();
  while (!held_.empty()) {
    Write(held_.front());
    held_.pop_front();
  }
  if (count > 0 || dropped_ > 0) {
    engine::Log::Info(std::string(LogPrefix) + "ready: sent " + std::to_string(count) + " held calls" +
                      (dropped_ ? ", " + std::to_string(dropped_) + " older ones were dropped" : std::string()));
  }
}

void CloudAnalyticsManager::LogEvent(std::string_view name) { Send("event", name, nlohmann::ordered_json::object()); }

void CloudAnalyticsManager::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
  Send("event", name, nlohmann::ordered_json{{std::string(key), std::string(value)}});
}

void CloudAnalyticsManager::LogEvent(std::string_view name, const AnalyticsService::Params& params) {
  Send("event", name, AnalyticsParams::ToJson(params));
}

void CloudAnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
  Send("user_property", name, nlohmann::ordered_json{{"value", std::string(value)}});
}

void CloudAnalyticsManager::LogAdRevenue(const AdRevenueInfo& info) {
  Send("event", "ad_impression",
       nlohmann::ordered_json{{"ad_platform", info.platform},
                              {"ad_source", info.networkName},
                              {"ad_unit_name", info.adUnitId},
                              {"ad_format", info.adFormat},
                              {"value", info.revenue},
                              {"currency", "USD"}});
}

// The name is copied into the Call because a held call can outlive the text behind the caller's
// string_view.
void CloudAnalyticsManager::Send(std::string kind, std::string_view name, nlohmann::ordered_json params) {
  Call call{std::move(kind), std::string(name), std::move(params)};
  if (ready_) {
    Write(call);
  } else {
    Hold(std::move(call));
  }
}

void CloudAnalyticsManager::Write(const Call& call) const {
  if (AnalyticsService* writer = AnalyticsService::Instance()) writer->Record(ServiceName, call.kind, call.name, call.params);
}

void CloudAnalyticsManager::Hold(Call call) {
  // With 1000 calls held, the next one pushes out the first, so the newest 1000 remain in order.
  if (held_.size() >= MaxHeldCalls) {
    held_.pop_front();
    ++dropped_;
    // Warns at drops 1, 1000, 2000 and so on, which keeps a long wait from flooding the log.
    if (dropped_ == 1 || dropped_ % MaxHeldCalls == 0) {
      engine::Log::Warning(std::string(LogPrefix) + "not ready and " + std::to_string(MaxHeldCalls) +
                           " calls held: dropped the oldest, " + std::to_string(dropped_) + " dropped so far");
    }
  }
  held_.push_back(std::move(call));
}

void CloudAnalyticsManager::OnDestroy() {
  // The worker reads the writer, which outlives this component; wait for it before going.
  if (check_.valid()) check_.wait();
  // Reports calls lost because readiness never came; initialized_ tells a check that failed or did
  // not finish from an Initialize that never ran.
  if (!ready_ && (!held_.empty() || dropped_ > 0)) {
    engine::Log::Warning(std::string(LogPrefix) + (initialized_ ? "never ready: " : "never started: ") +
                         std::to_string(held_.size()) + " held calls not sent, " + std::to_string(dropped_) + " dropped");
  }
}

}  // namespace game

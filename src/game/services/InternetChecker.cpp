/*
 * Runs a repeating connection check driven by Update: start a probe, poll for its answer, report
 * it, pause, start again. _isRunning stays true through both the probe and the pause; clearing it
 * lets the following Update begin the next check.
 */
#include "game/services/InternetChecker.h"

#include <chrono>

#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/common/EventSystemServiceStatic.h"

namespace game {

void InternetChecker::Initialize() {
  initialized_ = true;
  InternetAvailable = true;
  // Counting as online at first means a successful first check is silent and a failed one is
  // announced as a loss.
  _exInternetStatus = true;
  if (!_isRunning) StartCheck();
}

void InternetChecker::Update() {
  if (!initialized_) return;
  if (!_isRunning) {
    StartCheck();
    return;
  }
  if (probe_ && probe_->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    const bool reached = probe_->get();
    probe_.reset();
    Report(reached);
    return;
  }
  if (nextCheckAt_ && engine::Time::UnscaledTime() >= *nextCheckAt_) {
    nextCheckAt_.reset();
    _isRunning = false;
  }
}

void InternetChecker::StartCheck() {
  _isRunning = true;
  // The pause still follows, so the endpoint list is looked at again on the next round.
  if (endpoints.empty()) {
    Report(true);
    return;
  }
  ++probesStarted;
  probe_ = engine::ReachabilityProbe::Start(endpoints, MaxResponseTime);
}

void InternetChecker::Report(bool available) {
  // Stored before the dispatch, so a listener that reads InternetAvailable sees the new value.
  InternetAvailable = available;
  if (available != _exInternetStatus) {
    _exInternetStatus = available;
    engine::Log::Info(std::string("[InternetChecker] the connection is ") + (available ? "back" : "lost"));
    EventSystemServiceStatic::DispatchAll(InternetAvailabilityChanged, {available});
  }
  // The pause counts from the answer: one at 10.0 with a delay of 2 ends the pause at 12.0.
  nextCheckAt_ = engine::Time::UnscaledTime() + CheckDelay;
}

void InternetChecker::OnDestroy() {
  // The worker ends within MaxResponseTime; its answer is no longer wanted.
  if (probe_ && probe_->valid()) probe_->wait();
  probe_.reset();
  initialized_ = false;
}

}  // namespace game

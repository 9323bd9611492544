#pragma once
#include <future>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/ReachabilityProbe.h"

namespace game {

// Watches the connection for the whole run: a check, then CheckDelay seconds of real time, then the
// next. A check probes the configured endpoints on a worker thread and never blocks play; the frame
// loop picks its answer up. With no endpoint configured nothing is probed and the game counts as
// online, so it plays anywhere. A change of the answer goes out on the bus as
// InternetAvailabilityChanged with the new value.
class InternetChecker : public engine::Component {
 public:
  static constexpr std::string_view InternetAvailabilityChanged = "InternetAvailabilityChanged";

  // Where the probes go; set from the launch options before the checker starts.
  static inline std::vector<engine::ReachabilityProbe::Endpoint> endpoints;
  // The last answer; true until a check fails.
  static inline bool InternetAvailable = true;

  float CheckDelay = 2;
  float MaxResponseTime = 3;

  // Starts the checks; the service start-up calls it once.
  void Initialize();
  bool IsRunning() const { return _isRunning; }
  // Probes sent since the run began, for the developer log and the tests.
  int probesStarted = 0;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void StartCheck();
  void Report(bool available);

  bool initialized_ = false;
  bool _isRunning = false;
  bool _exInternetStatus = true;
  std::optional<std::future<bool>> probe_;
  // Real time at which the pause after a check ends; unset while the check waits for its answer.
  std::optional<double> nextCheckAt_;
};

}  // namespace game

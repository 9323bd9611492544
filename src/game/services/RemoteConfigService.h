#pragma once
#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "game/services/RemoteConfigFetch.h"

namespace game {

// Where the remote configuration comes from. The configuration controller starts the run's one fetch
// and polls it once a frame; the work runs on a worker thread and its result is collected here, on the
// main thread.
class RemoteConfigService {
 public:
  // Larger configuration texts are refused whole.
  static constexpr std::size_t MaxBytes = 256 * 1024;

  virtual ~RemoteConfigService() = default;

  // Starts the fetch; later calls do nothing.
  virtual void Fetch() = 0;
  // The file, the URL, or "no source", for the log.
  virtual std::string Source() const = 0;
  // Pending until the fetch has ended; then its result, the same on every later call.
  RemoteConfigFetch Poll();

  static RemoteConfigService* Instance() { return instance_.get(); }
  // Replaces the instance; null removes it.
  static void Install(std::unique_ptr<RemoteConfigService> service) { instance_ = std::move(service); }

 protected:
  // The fetch's work, handed over by Fetch; or an ended result at once.
  void Begin(std::future<RemoteConfigFetch> work);
  void End(RemoteConfigFetch result);
  bool Started() const { return started_; }

 private:
  bool started_ = false;
  std::future<RemoteConfigFetch> work_;
  RemoteConfigFetch result_;

  static inline std::unique_ptr<RemoteConfigService> instance_;
};

}  // namespace game

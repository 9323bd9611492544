#pragma once
#include <memory>
#include <utility>

namespace game {

// The remote configuration as the game sees it: one fetch at start-up, after which the values in
// force are the configuration controller's.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;

  virtual void Fetch() = 0;
  // The fetch has ended, well or not; the loading screen waits for this.
  virtual bool FetchDone() const = 0;

  static RemoteConfigService* Instance() { return instance_.get(); }
  // Replaces the instance; null removes it.
  static void Install(std::unique_ptr<RemoteConfigService> service) { instance_ = std::move(service); }

 private:
  static inline std::unique_ptr<RemoteConfigService> instance_;
};

}  // namespace game

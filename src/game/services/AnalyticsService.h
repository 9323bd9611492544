#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// The outside analytics services as the game sees them. Every analytics call goes through the one
// instance made at boot; with none installed (a test of one part, a tool) calls go nowhere.
class AnalyticsService {
 public:
  using Value = std::variant<long long, double, std::string>;
  using Params = std::vector<std::pair<std::string, Value>>;

  virtual ~AnalyticsService() = default;

  // An event with its parameters, in the order given.
  virtual void LogEvent(std::string_view name, const Params& params) = 0;

  static AnalyticsService* Instance() { return instance_.get(); }
  // Replaces the instance; null removes it.
  static void Install(std::unique_ptr<AnalyticsService> service) { instance_ = std::move(service); }

 private:
  static inline std::unique_ptr<AnalyticsService> instance_;
};

}  // namespace game

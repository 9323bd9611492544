#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// Where the outside analytics services put what they were sent. Every service wrapper hands each
// call it receives to the one writer made at boot; with none installed (a test of one part, a tool)
// calls go nowhere.
class AnalyticsService {
 public:
  using Value = std::variant<long long, double, std::string>;
  using Params = std::vector<std::pair<std::string, Value>>;

  virtual ~AnalyticsService() = default;

  // One call received by `service` ("primary", "second", "third", "attribution", "social", "push"):
  // `kind` is "event", "design", "progression", "user_property" or "ad_revenue".
  virtual void Record(std::string_view service, std::string_view kind, std::string_view name,
                      const nlohmann::ordered_json& params) = 0;
  // What the primary service needs before it may send: empty when all is there, else the check that
  // failed. Runs on a worker thread, so it reads only what was fixed when the writer was made.
  virtual std::string CheckDependencies() const = 0;

  static AnalyticsService* Instance() { return instance_.get(); }
  // Replaces the instance; null removes it.
  static void Install(std::unique_ptr<AnalyticsService> service) { instance_ = std::move(service); }

 private:
  static inline std::unique_ptr<AnalyticsService> instance_;
};

}  // namespace game

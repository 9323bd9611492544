#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/services/AnalyticsService.h"

namespace game {

// How the services write a call's parameters: typed JSON fields for the services that take typed
// values, and text for those that take text.
class AnalyticsParams {
 public:
  AnalyticsParams() = delete;

  // Whole numbers as integers, floating values as floating, text as text, in the order given.
  static nlohmann::ordered_json ToJson(const AnalyticsService::Params& params);
  // "12", "0.25", "t".
  static std::string Text(const AnalyticsService::Value& value);
};

}  // namespace game

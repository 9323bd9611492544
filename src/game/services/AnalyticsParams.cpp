/*
 * Turns parameter values, each a whole number, a double or a text, into JSON fields of the
 * matching type or into plain text.
 */
#include "game/services/AnalyticsParams.h"

#include <charconv>
#include <variant>

#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json AnalyticsParams::ToJson(const AnalyticsService::Params& params) {
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) {
    // A key given twice keeps its first position and takes the later value.
    nlohmann::ordered_json& field = fields[key];
    std::visit([&field](const auto& v) { field = v; }, value);
  }
  return fields;
}

std::string AnalyticsParams::Text(const AnalyticsService::Value& value) {
  if (const auto* whole = std::get_if<long long>(&value)) return std::to_string(*whole);
  if (const auto* real = std::get_if<double>(&value)) {
    char buffer[32];
    // Shortest text that reads back as the same double; to_chars writes no terminator, so `end`
    // bounds the string.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *real);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
  }
  return std::get<std::string>(value);
}

}  // namespace game

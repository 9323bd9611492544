/*
 * Reads the option text part by part into a local copy and hands it over only when every part was
 * valid, so a failed parse leaves the caller's settings as they were.
 */
#include "game/ui/HouseAdSettings.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace game {
namespace {

bool ReadFraction(std::string_view text, double& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "0.5x" fails. The finite check is needed for "nan", which
  // passes both range comparisons.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 || value > 1) {
    return false;
  }
  out = value;
  return true;
}

}  // namespace

bool HouseAdSettings::Parse(const std::string& text, HouseAdSettings& out, std::string* error) {
  HouseAdSettings read;
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (text.empty()) return fail("--ads needs fill=F, load-fail=F, display-fail=F or seed=N, joined by commas");
  std::string_view rest = text;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view part = rest.substr(0, comma);
    const size_t eq = part.find('=');
    const std::string key(part.substr(0, eq));
    // A key without '=' gets an empty value, which the number checks below then refuse.
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
    if (key == "fill" || key == "load-fail" || key == "display-fail") {
      // A repeated key overwrites the earlier one: "fill=0.2,fill=0.8" ends with 0.8.
      double& field = key == "fill" ? read.fill : key == "load-fail" ? read.loadFail : read.displayFail;
      if (!ReadFraction(value, field)) {
        return fail("--ads " + key + " takes a fraction from 0 to 1, not '" + std::string(value) + "'");
      }
    } else if (key == "seed") {
      uint64_t seed = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
      // An unsigned read takes no minus sign, so "-1" fails here, as does a number too large for
      // 64 bits.
      if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
        return fail("--ads seed takes a whole non-negative number, not '" + std::string(value) + "'");
      }
      read.seed = seed;
    } else {
      return fail("--ads knows fill, load-fail, display-fail and seed, not '" + std::string(part) + "'");
    }
    // A trailing comma does not end the loop: it leaves one more, empty part, which is refused as
    // an unknown key.
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  out = read;
  return true;
}

}  // namespace game

/*
 * Reads replay text into a list of taps ordered by time, and writes such a list back as text in
 * the same three-column form.
 */
#include "content/TapScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace content {

// Works on a local list, so out stays untouched when a line fails; error may be null.
bool ParseTaps(std::string_view text, std::vector<Tap>& out, std::string* error) {
  std::vector<Tap> taps;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    Tap tap;
    std::string rest;
    // Reading rest must fail: a fourth field makes the line invalid.
    if (!(fields >> tap.seconds >> tap.world.x >> tap.world.y) || (fields >> rest) || !std::isfinite(tap.seconds) ||
        !std::isfinite(tap.world.x) || !std::isfinite(tap.world.y) || tap.seconds < 0) {
      if (error) {
        *error = "line " + std::to_string(number) + ": expected \"seconds x y\" with seconds >= 0, got \"" + line + "\"";
      }
      return false;
    }
    taps.push_back(tap);
  }
  // Stable, so taps with equal times keep their order in the text.
  std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.seconds < b.seconds; });
  out = std::move(taps);
  return true;
}

// Times and positions are rounded to four decimals.
std::string FormatTaps(const std::vector<Tap>& taps) {
  std::string text;
  char line[96];
  for (const Tap& tap : taps) {
    std::snprintf(line, sizeof line, "%.4f %.4f %.4f\n", tap.seconds, tap.world.x, tap.world.y);
    text += line;
  }
  return text;
}

}  // namespace content

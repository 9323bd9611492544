#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace content {

// One tap of a replay: when (seconds after the level is entered) and where (world units).
struct Tap {
  double seconds = 0;
  engine::Vec2 world;
};

// Taps, one per line: "seconds x y". Blank lines and lines starting with '#' are skipped. The taps
// are sorted by time; a line that does not read fails the whole text with its line number.
bool ParseTaps(std::string_view text, std::vector<Tap>& out, std::string* error);
std::string FormatTaps(const std::vector<Tap>& taps);

}  // namespace content

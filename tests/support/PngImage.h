#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace support {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A PNG read back into plain RGB bytes so tests can probe pixels without touching SDL surfaces.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // False (and an empty image) when the file cannot be decoded.
  bool Load(const std::string& path);
  Rgb At(int x, int y) const;
};

// Each channel within `tolerance` of the expected 0..255 value.
bool Near(Rgb actual, Rgb expected, int tolerance);

}  // namespace support

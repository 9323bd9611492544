#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A procedural wood board: long, slightly wavy grain running along x with a few knots, light and
// nearly neutral so a tint multiplied in sets the plate's colour. The same size always gives the
// same pixels.
struct WoodTexture {
  static constexpr float widthUnits = 12;
  static constexpr float heightUnits = 6;

  // RGBA bytes, row by row from the top, pixelsPerUnit texels for each world unit.
  static std::vector<std::uint8_t> Generate(int pixelsPerUnit);
};

}  // namespace engine

#pragma once

namespace game {

// A tint without alpha; alpha is always 1 once bound back to a sprite.
struct ColorToolData {
  float r = 0;
  float g = 0;
  float b = 0;

  bool operator==(const ColorToolData&) const = default;
};

}  // namespace game

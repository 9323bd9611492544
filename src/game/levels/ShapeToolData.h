#pragma once
#include <optional>
#include <string>

#include "game/levels/ColorToolData.h"

namespace game {

// The look of a plate: drawn size in world units (sprites are sliced, so independent of pixel size),
// the sprite's name under the skin folder, and its tint.
struct ShapeToolData {
  float sizeX = 0;
  float sizeY = 0;
  std::optional<std::string> textureName;
  ColorToolData color;

  bool operator==(const ShapeToolData&) const = default;
};

}  // namespace game

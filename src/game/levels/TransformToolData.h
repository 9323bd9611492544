#pragma once
#include <optional>
#include <vector>

namespace game {

// A 2D placement as stored in a level description. The arrays stay absent (null in the text) until
// something is placed, so "never placed" and "placed at the origin" read differently.
struct TransformToolData {
  std::optional<std::vector<float>> position;  // world x, y
  float rotationZ = 0;                         // degrees, 0 to 360
  std::optional<std::vector<float>> scale;     // local x, y

  bool IsAvailable() const { return position.has_value() && position->size() > 1; }
  bool operator==(const TransformToolData&) const = default;
};

}  // namespace game

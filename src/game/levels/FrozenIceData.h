#pragma once
#include <optional>

#include "game/levels/HasTransformToolData.h"
#include "game/levels/ShapeToolData.h"

namespace game {

// A frozen-ice block; of its shape only the drawn size is used.
struct FrozenIceData : HasTransformToolData {
  std::optional<ShapeToolData> shapeToolData = ShapeToolData{};

  bool operator==(const FrozenIceData&) const = default;
};

}  // namespace game

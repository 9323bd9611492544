#pragma once
#include <optional>
#include <vector>

#include "game/levels/AddOnPlateData.h"
#include "game/levels/HasTransformToolData.h"
#include "game/levels/ShapeToolData.h"

namespace game {

// One plate. Its layer number on the board is `layerIndex` + 1.
struct PlateToolData : HasTransformToolData {
  std::optional<ShapeToolData> shapeToolData = ShapeToolData{};
  int layerIndex = 0;  // plate-layer holder, 0 to 9
  std::optional<std::vector<AddOnPlateData>> addOn = std::vector<AddOnPlateData>{};

  bool operator==(const PlateToolData&) const = default;
};

}  // namespace game

#pragma once
#include <optional>
#include <vector>

#include "game/levels/AddOnPlateData.h"
#include "game/levels/TransformToolData.h"

namespace game {

// A saw: the two control points of the cut line on the plate's outline, and the blade.
struct AddOnSawData : AddOnPlateData {
  AddOnSawData() { type = AddOnPlateType::Saw; }

  std::optional<std::vector<TransformToolData>> edgePoint;
  std::optional<TransformToolData> saw;

  bool operator==(const AddOnSawData&) const = default;
};

}  // namespace game

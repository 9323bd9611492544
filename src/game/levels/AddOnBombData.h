/*
 * Record for a bomb mounted on a plate, adding an optional bomb placement to the common extra's
 * fields.
 */
#pragma once
#include <optional>

#include "game/levels/AddOnPlateData.h"
#include "game/levels/TransformToolData.h"

namespace game {

struct AddOnBombData : AddOnPlateData {
  AddOnBombData() { type = AddOnPlateType::Bomb; }

  std::optional<TransformToolData> bombTransformTool;

  bool operator==(const AddOnBombData&) const = default;
};

}  // namespace game

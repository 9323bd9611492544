/*
 * Record for a fan mounted on a plate, adding an optional fan placement to the common extra's
 * fields.
 */
#pragma once
#include <optional>

#include "game/levels/AddOnPlateData.h"
#include "game/levels/TransformToolData.h"

namespace game {

struct AddOnFanData : AddOnPlateData {
  AddOnFanData() { type = AddOnPlateType::Fan; }

  std::optional<TransformToolData> fanTransformTool;

  bool operator==(const AddOnFanData&) const = default;
};

}  // namespace game

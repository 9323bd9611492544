#pragma once
#include <optional>
#include <string>

#include "game/levels/AddOnPlateType.h"

namespace game {

// One extra mounted on a plate. `jsonData` holds the complete text of the extra's own record and is
// the copy that counts on reading.
struct AddOnPlateData {
  AddOnPlateType type = AddOnPlateType::None;
  std::optional<std::string> jsonData;

  bool operator==(const AddOnPlateData&) const = default;
};

}  // namespace game

#pragma once
#include <optional>

#include "game/levels/TransformToolData.h"

namespace game {

// Base of every record that places one object; a new record starts with an empty placement.
struct HasTransformToolData {
  std::optional<TransformToolData> transformToolData = TransformToolData{};

  bool operator==(const HasTransformToolData&) const = default;
};

}  // namespace game

#pragma once
#include <optional>

#include "game/levels/HasTransformToolData.h"
#include "game/levels/TransformToolData.h"

namespace game {

// An empty hole or a through-hole; a locked one carries the placement of its key.
struct HoleToolData : HasTransformToolData {
  std::optional<TransformToolData> keyTransformData;
  bool isLocked = false;

  bool operator==(const HoleToolData&) const = default;
};

}  // namespace game

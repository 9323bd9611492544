#pragma once

#include "game/levels/HasTransformToolData.h"

namespace game {

// The design camera at save time; kept for reference, building a board never reads it.
struct CameraToolData : HasTransformToolData {
  float cameraSize = 0;  // orthographic half-height

  bool operator==(const CameraToolData&) const = default;
};

}  // namespace game

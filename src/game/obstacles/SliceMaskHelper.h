#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

// Holds the masks of a saw's cut. Each mask stands on one side of the cut line and marks the part
// that the piece on the other side does not cover.
class SliceMaskHelper : public engine::Component {
 public:
  // Centres the holder on the cut (points in its parent's space) with its up axis along it, from
  // start to end.
  void UpdateMask(engine::Vec3 start, engine::Vec3 end);
};

}  // namespace game

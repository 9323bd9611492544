#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/obstacles/ControlEdgePoint.h"

namespace game {

// The design form of a saw on a plate: the two ends of the cut line and the blade's placeholder,
// whose pose is the saw's pose. The level generator turns it into a running saw.
class SliceHelper : public engine::Component {
 public:
  engine::Handle<engine::GameObject> sawDesign;
  engine::Handle<engine::GameObject> targetSlice;  // the object to cut
  std::array<engine::Handle<ControlEdgePoint>, 2> controlEdgePoints;
};

}  // namespace game

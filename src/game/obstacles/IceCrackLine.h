#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

// One straight crack across a block of ice, given in fractions of the block's size (-0.5 to 0.5 from
// its centre), so the crack keeps its shape at any block size. Drawn with a sliced sprite on its own
// object.
class IceCrackLine : public engine::Component {
 public:
  engine::Vec2 from{0, 0}, to{0, 0};
  float width = 0.05f;

  // Places and stretches the line for a block of `blockSize`.
  void Fit(engine::Vec2 blockSize);
};

}  // namespace game

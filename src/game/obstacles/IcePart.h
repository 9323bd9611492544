#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

// A part of a block of ice placed in fractions of the block's size (-0.5 to 0.5 from its centre), so
// it keeps its place at any block size: a straight crack from `from` to `to`, drawn with a sliced sprite
// on its object, or, with no sprite, a point (where a burst of shards starts).
class IcePart : public engine::Component {
 public:
  engine::Vec2 from{0, 0}, to{0, 0};
  float width = 0.05f;

  // Places the part, and stretches its line, for a block of `blockSize`.
  void Fit(engine::Vec2 blockSize);
};

}  // namespace game

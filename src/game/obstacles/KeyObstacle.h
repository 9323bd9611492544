#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class NailHole;

// The key of a locked hole, shown in a bubble on the board; its pose is the key's stored placement.
// A plate touching the bubble unlocks `lockHole`.
class KeyObstacle : public engine::Component {
 public:
  engine::Handle<NailHole> lockHole;
  bool isDesign = true;  // contacts are ignored while the level is built or edited
};

}  // namespace game

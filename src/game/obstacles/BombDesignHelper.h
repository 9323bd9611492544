#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class Plate;

// The design form of a bomb carried by a plate; its pose is the bomb's. The level generator makes it
// playable.
class BombDesignHelper : public engine::Component {
 public:
  engine::Handle<Plate> parentPlate;
  bool isDesign = true;
};

}  // namespace game

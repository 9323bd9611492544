#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class Plate;

// The design form of a fan mounted on a plate; its pose is the fan's. The level generator makes it
// blow.
class FanDesignHelper : public engine::Component {
 public:
  engine::Handle<Plate> parentPlate;
  bool isDesign = true;
};

}  // namespace game

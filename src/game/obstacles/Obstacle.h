#pragma once
#include "engine/core/Component.h"

namespace game {

// The base of the obstacles that fire once (saw, bomb, key). `OnGenLevel` runs on every obstacle of
// the scene once the generator has made the board's holes, so an obstacle can find what it sits on.
class Obstacle : public engine::Component {
 public:
  bool activated = false;

  virtual void Active() { activated = true; }
  virtual void OnGenLevel() {}
};

}  // namespace game

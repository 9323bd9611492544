#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// Shows and hides `target` in turn, `delay` seconds each (game time), from creation on.
class BlinkObject : public engine::Component {
 public:
  engine::Handle<engine::GameObject> target;
  float delay = 1;

 protected:
  void Start() override;

 private:
  engine::Routine Blink();
};

}  // namespace game

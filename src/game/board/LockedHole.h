#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace game {

// The level's extra hole, closed until the add-hole booster opens it.
class LockedHole : public engine::Component {
 public:
  engine::Handle<engine::GameObject> locker;  // the closed look
  engine::Handle<engine::GameObject> hole;
  engine::Handle<engine::GameObject> effect;  // a particle effect
  engine::Tween scaleTween;
  // The level gave the hole no place; the board picks one once it is built.
  bool placeWhenBuilt = false;

  void Hide();
  // Opens with a springy grow of the hole.
  void Unlock(bool playSound);

 protected:
  void OnDestroy() override;
};

}  // namespace game

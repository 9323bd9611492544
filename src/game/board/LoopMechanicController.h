#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "game/board/LoopMechanicHandler.h"
#include "game/economy/LoopMechanicType.h"

namespace game {

class Nail;
class NailHole;

// The board asks it whether a tap may be looked at and whether a nail may be lifted. It can hold one
// special mechanic; none is ever chosen, so every tap and every nail is allowed.
class LoopMechanicController : public engine::Component {
 public:
  LoopMechanicType currentType = LoopMechanicType::None;
  engine::Handle<LoopMechanicHandler> currentHandler;
  engine::Prefab bearMechanic, ladyBugMechanic, ringRainMechanic;

  // Written by the developer panel; the controller does not read them.
  static inline bool forceLoop = false;
  static inline LoopMechanicType forceType = LoopMechanicType::None;

  // Called when the board starts; no mechanic is chosen.
  void CheckAndInit() {}
  bool CanCheckTouch(engine::Vec3 position);
  bool CanPickNail(const Nail& nail);
  void OnMakeMove(Nail* nail, NailHole* hole);
};

}  // namespace game

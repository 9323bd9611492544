#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class Nail;
class NailHole;

// The base of a special mechanic the board can run alongside its nails. The plain handler changes
// nothing and lets every tap through.
class LoopMechanicHandler : public engine::Component {
 public:
  virtual void OnMakeMove(Nail* /*nail*/, NailHole* /*hole*/) {}
  virtual void Action() {}
  virtual void SetUp() {}
  virtual bool CanTouch(engine::Vec3 /*position*/) { return true; }
  // Asked only of a mechanic that rules over single nails.
  virtual bool CanPickNail(const Nail& /*nail*/) { return true; }
};

}  // namespace game

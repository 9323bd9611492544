/*
 * Passes the board's questions and moves on to the current handler, and answers yes when there is
 * none.
 */
#include "game/board/LoopMechanicController.h"

namespace game {

bool LoopMechanicController::CanCheckTouch(engine::Vec3 position) {
  LoopMechanicHandler* handler = currentHandler.Get();
  return !handler || handler->CanTouch(position);
}

// Only the ladybug has a say over single nails.
bool LoopMechanicController::CanPickNail(const Nail& nail) {
  // Other mechanic types return here, so their handler's CanPickNail is not asked.
  if (currentType != LoopMechanicType::LadyBug) return true;
  LoopMechanicHandler* handler = currentHandler.Get();
  return !handler || handler->CanPickNail(nail);
}

void LoopMechanicController::OnMakeMove(Nail* nail, NailHole* hole) {
  if (LoopMechanicHandler* handler = currentHandler.Get()) handler->OnMakeMove(nail, hole);
}

}  // namespace game

/*
 * Finds the Plate on the same object, caches it and calls its OnUndo.
 */
#include "game/board/RecordDataPlate.h"

#include "game/board/Plate.h"

namespace game {

void RecordDataPlate::OnApply() {
  if (!_plate) _plate = GetComponent<Plate>();
  if (Plate* plate = _plate.Get()) plate->OnUndo();
}

}  // namespace game

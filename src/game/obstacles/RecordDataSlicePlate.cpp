/*
 * Finds the sawn plate on its own object when none is held and passes the restore to it.
 */
#include "game/obstacles/RecordDataSlicePlate.h"

#include "game/obstacles/SlicePlate.h"

namespace game {

void RecordDataSlicePlate::OnApply() {
  if (!_slicePlate) _slicePlate = GetComponent<SlicePlate>();
  if (SlicePlate* plate = _slicePlate.Get()) plate->OnUndo();
}

}  // namespace game

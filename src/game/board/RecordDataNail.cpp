/*
 * Finds the Nail on the same object, caches it and calls its OnUndo.
 */
#include "game/board/RecordDataNail.h"

#include "game/board/Nail.h"

namespace game {

void RecordDataNail::OnApply() {
  if (!_nail) _nail = GetComponent<Nail>();
  if (Nail* nail = _nail.Get()) nail->OnUndo();
}

}  // namespace game

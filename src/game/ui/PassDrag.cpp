/*
 * Passes a list's drag events on to a shared distributer and keeps the list's scroll rect
 * registered there from Start until OnDestroy.
 */
#include "game/ui/PassDrag.h"

#include "engine/ui/ScrollRect.h"
#include "game/ui/DragEventDistributer.h"

namespace game {

void PassDrag::Start() {
  if (DragEventDistributer* to = distributer.Get()) to->RegisterVerticalScrollRect(GetComponent<engine::ScrollRect>());
}

void PassDrag::OnDestroy() {
  // Takes the scroll rect off the distributer's books before the list goes, matching the
  // registration in Start.
  if (DragEventDistributer* to = distributer.Get()) to->UnregisterVerticalScrollRect(GetComponent<engine::ScrollRect>());
}

// Begin, move and end are all passed on, so the distributer sees whole drags.
void PassDrag::OnBeginDrag(const engine::PointerEventData& event) {
  if (DragEventDistributer* to = distributer.Get()) to->OnBeginDrag(event);
}

void PassDrag::OnDrag(const engine::PointerEventData& event) {
  if (DragEventDistributer* to = distributer.Get()) to->OnDrag(event);
}

void PassDrag::OnEndDrag(const engine::PointerEventData& event) {
  if (DragEventDistributer* to = distributer.Get()) to->OnEndDrag(event);
}

}  // namespace game

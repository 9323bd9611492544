/*
 * Decides once per drag whether the pager or the lists may move, and enforces it by enabling and
 * disabling their scroll components. The start point is noted when the drag begins, the choice
 * falls when the pointer passes a threshold, and the end of the drag enables both sides again.
 */
#include "game/ui/DragEventDistributer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void DragEventDistributer::RegisterVerticalScrollRect(engine::ScrollRect* list) {
  if (!list) return;
  if (std::find(verticalScrollRects_.begin(), verticalScrollRects_.end(), list) != verticalScrollRects_.end()) return;
  verticalScrollRects_.emplace_back(list);
}

void DragEventDistributer::UnregisterVerticalScrollRect(engine::ScrollRect* list) {
  // Handles whose list is already gone are swept out in the same pass.
  std::erase_if(verticalScrollRects_,
                [list](const engine::Handle<engine::ScrollRect>& h) { return !h || h.Get() == list; });
}

engine::Vec2 DragEventDistributer::LocalPoint(engine::Vec2 screen) const {
  const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  if (!rect) return screen;
  const engine::Vec2 scale = rect->WorldScale();
  // Only differences between two such points are used, so no origin is subtracted. At a scale of
  // 2, 100 pixels count as 50 units; an axis with zero scale stays in pixels.
  return {scale.x != 0 ? screen.x / scale.x : screen.x, scale.y != 0 ? screen.y / scale.y : screen.y};
}

void DragEventDistributer::Switch(DragState state) {
  state_ = state;
  if (engine::ScrollRect* pager = horizontalScrollRect.Get()) pager->SetEnabled(state != DragState::Vertical);
  for (const auto& list : verticalScrollRects_) {
    if (list) list->SetEnabled(state != DragState::Horizontal);
  }
}

// A pager switched off for this drag takes none of it, as a disabled component takes no events.
void DragEventDistributer::OnBeginDrag(const engine::PointerEventData& event) {
  start_ = LocalPoint(event.position);
  if (engine::ScrollRect* pager = horizontalScrollRect.Get(); pager && pager->enabled()) pager->OnBeginDrag(event);
}

void DragEventDistributer::OnDrag(const engine::PointerEventData& event) {
  if (state_ == DragState::AllDirection) {
    const engine::Vec2 offset = LocalPoint(event.position) - start_;
    // Sideways is tested first, so with both thresholds at 50 an offset of (60, 80) still goes to
    // the pager.
    if (std::fabs(offset.x) > horizontalDragThreshHold) {
      Switch(DragState::Horizontal);
    } else if (std::fabs(offset.y) > verticalDragThreshHold) {
      Switch(DragState::Vertical);
    }
  }
  if (engine::ScrollRect* pager = horizontalScrollRect.Get(); pager && pager->enabled()) pager->OnDrag(event);
}

void DragEventDistributer::OnEndDrag(const engine::PointerEventData& event) {
  // The pager must hear the end before Switch enables it again, or it would get the end of a drag
  // that went to the lists.
  if (engine::ScrollRect* pager = horizontalScrollRect.Get(); pager && pager->enabled()) pager->OnEndDrag(event);
  Switch(DragState::AllDirection);
}

}  // namespace game

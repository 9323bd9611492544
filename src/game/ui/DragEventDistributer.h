#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class ScrollRect;
}

namespace game {

// Lets one sideways pager live with vertical lists inside its pages: a drag goes to the pager, and
// once it has clearly gone one way, only the pager (sideways) or only the lists (up and down) move.
// Sits on an object of its own, not on the pager, which would otherwise take each drag twice; the
// lists' drags reach it through their PassDrag.
class DragEventDistributer : public engine::Component, public engine::DragHandler {
 public:
  enum class DragState { AllDirection, Horizontal, Vertical };

  engine::Handle<engine::ScrollRect> horizontalScrollRect;
  // In canvas units.
  float horizontalDragThreshHold = 50;
  float verticalDragThreshHold = 50;

  DragState State() const { return state_; }
  void RegisterVerticalScrollRect(engine::ScrollRect* list);
  void UnregisterVerticalScrollRect(engine::ScrollRect* list);
  size_t VerticalScrollRectCount() const { return verticalScrollRects_.size(); }

  void OnBeginDrag(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnEndDrag(const engine::PointerEventData& event) override;

 private:
  // The pointer in canvas units of this object's rectangle (screen pixels when it has none).
  engine::Vec2 LocalPoint(engine::Vec2 screen) const;
  void Switch(DragState state);

  std::vector<engine::Handle<engine::ScrollRect>> verticalScrollRects_;
  DragState state_ = DragState::AllDirection;
  engine::Vec2 start_;
};

}  // namespace game

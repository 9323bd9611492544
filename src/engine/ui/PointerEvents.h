#pragma once
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// One pointer gesture as the interface sees it. Positions are screen pixels (origin top left).
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;
  // Movement since the last event of this gesture.
  Vec2 delta;
  // What the pointer lands on now: the topmost raycast target, or null.
  GameObject* hovered = nullptr;
  bool dragging = false;
};

// Components take pointer events by deriving from these. The event system sends each to the first
// object, from the graphic under the pointer up through its parents, with a component that takes it.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Sent when the release lands on the same object that took the press and no drag began.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// A drag begins once the pointer has moved past the event system's threshold; beginning one ends the
// press's chance to click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& event) = 0;
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine

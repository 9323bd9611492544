#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class Input;

// Routes the primary pointer to the interface: each press, move and release goes to the topmost
// raycast target under the pointer (see PointerEvents.h for who gets what). Canvas groups that do not
// block raycasts let the pointer through. One in a scene is enough; it reads the input once a frame.
class EventSystem final : public Component {
 public:
  // Where the pointer is read; unset, the running application's input is used.
  static inline Input* inputSource = nullptr;
  // Screen pixels the pointer must move from the press before a drag begins.
  float dragThreshold = 10;

  // The enabled event system, or null.
  static EventSystem* current();

  // Raycast targets under a screen point, topmost first: canvases by order, later siblings on top.
  static std::vector<Graphic*> RaycastAll(Vec2 screen);
  static Graphic* Raycast(Vec2 screen);
  // True when an interface graphic lies under the point, or when the current gesture (up to the frame
  // of its release) began on one: a tap that closes a panel still belongs to the interface. What the
  // board asks before it takes a tap.
  static bool IsPointerOverUI(Vec2 screen);

  // One frame of the pointer: call it with a test's own input, or let Update do it.
  void Process(const Input& input);
  bool IsPointerPressed() const { return pressed_; }
  bool IsDragging() const { return event_.dragging; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release(Vec2 position, bool canceled);

  PointerEventData event_;
  bool pressed_ = false;
  bool clickEligible_ = false;
  bool gestureOnInterface_ = false;
  Handle<GameObject> downTarget_;
  Handle<GameObject> upTarget_;
  Handle<GameObject> clickTarget_;
  Handle<GameObject> dragTarget_;
};

}  // namespace engine

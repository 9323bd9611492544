#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// A pressable area: clicks call onClick while the button and every canvas group above it are
// interactable. Pressed, the target graphic darkens and the object shrinks a little; disabled, the
// graphic goes grey. The button needs a raycast target on its object or below it.
class Button final : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  bool interactable = true;
  // Null: the graphic on the button's object.
  Handle<Graphic> targetGraphic;
  Color normalTint = Color::White();
  Color pressedTint{0.85f, 0.85f, 0.85f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.8f};
  // Local scale while held; 1 keeps the size.
  float pressedScale = 0.95f;

  UiEvent<> onClick;

  // Interactable itself and by every canvas group above it, on an active object.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ShowState();

  bool pressed_ = false;
  bool scaledDown_ = false;
  float restScale_ = 1;
};

}  // namespace engine

/*
 * Turns pointer events into a pressed flag, a click callback and a look. The handlers only change
 * the flag and call ShowState, which derives tint and scale from the current state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::Effective(*gameObject()).interactable;
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
  pressed_ = IsInteractable();
  ShowState();
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
  pressed_ = false;
  ShowState();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
  // Checked again at the click, as the button may have been switched off since the press.
  if (IsInteractable()) onClick.Invoke();
}

// Repeated each frame because the flag or a canvas group above can change without any event
// reaching the button.
void Button::Update() { ShowState(); }

void Button::OnDisable() {
  // A disabled button gets no pointer up from the event system, so the press ends here and the
  // scale is restored.
  pressed_ = false;
  ShowState();
}

void Button::ShowState() {
  Graphic* graphic = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
  if (graphic) graphic->tint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : normalTint;
  // Only the press changes the scale, so a tween on the button's scale is left alone otherwise.
  const bool shrink = pressed_ && pressedScale != 1;
  // The scale is touched only when the state flips. Without this, Update would shrink a held
  // button again each frame: 0.95, then 0.9025, and so on.
  if (shrink == scaledDown_) return;
  Transform* t = transform();
  const Vec3 s = t->localScale();
  if (shrink) {
    restScale_ = s.x;
    t->SetLocalScale({s.x * pressedScale, s.y * pressedScale, s.z});
  } else {
    t->SetLocalScale({restScale_, restScale_, s.z});
  }
  scaledDown_ = shrink;
}

}  // namespace engine

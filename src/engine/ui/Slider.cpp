/*
 * Holds a number between two limits and keeps a fill and a handle in step with it. Presses and
 * drags become a fraction of the rectangle's width, then a value, and go through the same SetValue
 * that other code calls. Store is the one place that clamps, rounds and writes value_.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
  Store(value_);
  UpdateVisuals();
}

bool Slider::Store(float v) {
  // std::clamp needs its low bound first, so the limits are sorted here; minValue may be the
  // larger one for a reversed slider.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return false;
  value_ = v;
  return true;
}

void Slider::SetValue(float v) {
  const bool changed = Store(v);
  // Runs even when the value is unchanged, because the limits may have moved, and before the
  // listeners so they see current anchors.
  UpdateVisuals();
  if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  Store(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero, so they count as 0.
  return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

bool Slider::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::Effective(*gameObject()).interactable;
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event.position); }

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event.position); }

void Slider::SetFromPointer(Vec2 screen) {
  if (!IsInteractable()) return;
  const Canvas* canvas = Canvas::Of(*gameObject());
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!canvas || !rect) return;
  const Rect r = rect->WorldRect();
  const float width = r.Size().x;
  if (width <= 0) return;
  // With the rectangle starting at 100 and 200 wide, a pointer at 150 gives 0.25; limits 0 and 10
  // make that 2.5, stored as 3 with wholeNumbers.
  const float t = std::clamp((canvas->FromScreen(screen).x - r.min.x) / width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (fillRect) fillRect->anchorMax.x = t;
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

}  // namespace engine

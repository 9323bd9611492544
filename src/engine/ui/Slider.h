#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value picked along the slider's width, left to right: pressing or dragging moves it to the
// pointer. The fill rectangle's right anchor and the handle's anchors follow the value.
class Slider final : public Component, public PointerDownHandler, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;

  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); calls onValueChanged when the value changes.
  void SetValue(float v);
  // Like SetValue without the call.
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  bool IsInteractable() const;

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 protected:
  void Awake() override;

 private:
  void SetFromPointer(Vec2 screen);
  void UpdateVisuals();
  bool Store(float v);

  float value_ = 0;
};

}  // namespace engine

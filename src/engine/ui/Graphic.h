#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Renderer2D;

// Something an interface draws inside its RectTransform, and a target the pointer can land on.
// Needs a RectTransform on its object, added first.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // False: the pointer passes through this graphic.
  bool raycastTarget = true;
  // A multiplier that widgets set to show their state (a pressed button darkens its graphic).
  Color tint = Color::White();

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

  // Draws with `alpha` from the canvas groups above already worked out.
  virtual void Draw(Renderer2D& renderer, const Canvas& canvas, float alpha) = 0;
  // Whether a point in canvas units lands on it; the whole rectangle by default.
  virtual bool HitTest(Vec2 canvasPoint) const;

  // color times tint, its alpha times the groups' alpha.
  Color DrawColor(float alpha) const;
  // The rectangle on the screen: its top-left corner and its size, in pixels.
  void ScreenRect(const Canvas& canvas, Vec2& topLeft, Vec2& size) const;

 protected:
  void Awake() override;
};

}  // namespace engine

/*
 * Works out a drawable's final colour, its pointer hits and its rectangle in screen pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/util/Assert.h"

namespace engine {

void Graphic::Awake() { PD_ASSERT(rectTransform() != nullptr); }

bool Graphic::HitTest(Vec2 canvasPoint) const {
  const RectTransform* rect = rectTransform();
  return rect && rect->WorldRect().Contains(canvasPoint);
}

Color Graphic::DrawColor(float alpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

void Graphic::ScreenRect(const Canvas& canvas, Vec2& topLeft, Vec2& size) const {
  const Rect r = rectTransform()->WorldRect();
  // Canvas y runs up and screen y down, so the top-left corner pairs the smallest x with the
  // largest y.
  topLeft = canvas.ToScreen({r.min.x, r.max.y});
  size = r.Size() * canvas.ScaleFactor();
}

}  // namespace engine

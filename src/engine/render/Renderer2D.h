#pragma once
#include <memory>
#include <span>

#include "engine/math/Vector.h"
#include "engine/platform/Display.h"

namespace engine {

// Immediate-mode shape drawing onto a Display, in screen pixels (origin top left, y down). Shapes blend
// with what is already there by their alpha. Circles and lines get a one-pixel feathered edge; that is
// the only anti-aliasing, since multisampling does not reach render targets. The display must outlive
// the renderer.
class Renderer2D {
 public:
  explicit Renderer2D(Display& display);
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  PixelSize TargetSize() const;

  void Clear(Color color);
  void FillRect(Vec2 topLeft, Vec2 size, Color color);
  void FillVerticalGradient(Vec2 topLeft, Vec2 size, Color top, Color bottom);
  void FillConvexPolygon(std::span<const Vec2> points, Color color);
  // One colour per point, blended across the polygon.
  void FillConvexPolygon(std::span<const Vec2> points, std::span<const Color> colors);
  void FillCircle(Vec2 centre, float radius, Color color);
  void DrawLine(Vec2 from, Vec2 to, float width, Color color);

 private:
  struct Batch;

  void Submit();

  Display& display;
  std::unique_ptr<Batch> batch;
};

}  // namespace engine

#pragma once
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A filled rectangle: a solid colour with optional rounded corners and a darker band along the bottom
// edge (the raised look of panels and buttons), or a texture drawn whole or nine-sliced.
class Image final : public Graphic {
 public:
  // Canvas units; clamped to half the shorter side.
  float cornerRadius = 0;
  // Height of the darker bottom band in canvas units, and how much darker it is (rgb multiplier).
  float bottomEdge = 0;
  float bottomEdgeShade = 0.7f;

  // A texture of the renderer that draws this canvas, 0 for a plain fill. Its size in pixels is
  // needed for slicing; the slice border is in texture pixels, drawn one canvas unit per pixel.
  Renderer2D::TextureId texture = 0;
  PixelSize textureSize;
  DrawMode drawMode = DrawMode::Simple;
  SpriteBorder border;

  void Draw(Renderer2D& renderer, const Canvas& canvas, float alpha) override;

  // A rounded rectangle with a feathered one-pixel edge, in screen pixels.
  static void FillRoundedRect(Renderer2D& renderer, Vec2 topLeft, Vec2 size, float radius, Color color);
};

}  // namespace engine

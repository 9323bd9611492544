#pragma once
#include <memory>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Display.h"

namespace engine {

// Immediate-mode shape drawing onto a Display, in screen pixels (origin top left, y down). Shapes blend
// with what is already there by their alpha. Circles and lines get a one-pixel feathered edge; that is
// the only anti-aliasing, since multisampling does not reach render targets. The display must outlive
// the renderer.
class Renderer2D {
 public:
  // A corner of a triangle mesh: screen position, colour (multiplies the texture) and texture
  // coordinates from 0 to 1 across the texture.
  struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
  };
  // Textures belong to the renderer and live as long as it; 0 means untextured.
  using TextureId = int;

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

  // Pixels row by row from the top left, four bytes each in the order red, green, blue, alpha.
  TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba);
  // Triangles by index triples into `vertices`, blended by alpha; texture coordinates outside 0..1
  // are clamped.
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture = 0);

 private:
  struct Batch;

  void Submit();

  Display& display;
  std::unique_ptr<Batch> batch;
  std::vector<void*> textures;  // SDL_Texture, by id - 1
};

}  // namespace engine

#pragma once
#include <memory>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Display.h"

namespace engine {

// A rectangle of whole pixels from its top-left corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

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
  // Textures belong to the renderer and live as long as it unless an OwnedTexture frees them sooner;
  // 0 means untextured.
  using TextureId = int;

 private:
  struct TextureStore;

 public:
  // Holds one texture of a renderer and frees it when dropped; dropping it after the renderer is gone
  // does nothing.
  class OwnedTexture {
   public:
    OwnedTexture() = default;
    ~OwnedTexture();
    OwnedTexture(OwnedTexture&& other) noexcept;
    OwnedTexture& operator=(OwnedTexture&& other) noexcept;
    OwnedTexture(const OwnedTexture&) = delete;
    OwnedTexture& operator=(const OwnedTexture&) = delete;

    TextureId id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset();

   private:
    friend class Renderer2D;
    std::weak_ptr<TextureStore> store_;
    TextureId id_ = 0;
  };

  explicit Renderer2D(Display& display);
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  // The display's size, or the texture's between BeginTexture and EndTexture.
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

  // Hands a texture's life to the returned holder.
  OwnedTexture Own(TextureId texture);
  // Whether the texture was made by this renderer and is still alive.
  bool Owns(const OwnedTexture& texture) const;

  // Draws into a picture instead: every call up to EndTexture lands in a transparent width x height
  // image, which EndTexture returns as a texture that blends like the drawing would have. False, with
  // nothing changed, when this renderer cannot draw off-screen.
  bool BeginTexture(int width, int height);
  // With `trimmedTo`, the texture keeps only the smallest rectangle that holds every pixel drawn on,
  // and that rectangle lands there in picture pixels; a picture with nothing on it gives no texture.
  OwnedTexture EndTexture(PixelRect* trimmedTo = nullptr);

  // A texture of what has been drawn so far inside `rect` of the current target (the display, or
  // the picture between BeginTexture and EndTexture), clipped to the target; none when the rectangle
  // misses it or the pixels cannot be read.
  OwnedTexture CopyPixels(PixelRect rect);

  // The whole texture on the parallelogram with the texture's top-left corner at `topLeft`, its top row
  // along `right` and its left column along `down`, texels multiplied by `tint` and sampled bilinearly.
  // On an off-screen display this skips SDL's triangle rasteriser, which is slow for large quads, and an
  // upright quad of the texture's own size is a plain copy at the nearest whole pixel.
  void DrawTexture(TextureId texture, Vec2 topLeft, Vec2 right, Vec2 down, Color tint = Color::White());

  // One DrawTexture call, for ComposeTexture.
  struct TextureLayer {
    TextureId texture = 0;
    Vec2 topLeft, right, down;
    Color tint = Color::White();
  };
  // The layers drawn in order onto a new transparent width x height texture, as DrawTexture would draw
  // them. Empty when the texture cannot be made.
  OwnedTexture ComposeTexture(int width, int height, std::span<const TextureLayer> layers);

 private:
  struct Batch;

  void Submit();
  TextureId AddTexture(int width, int height, std::vector<std::uint32_t> premultiplied);
  // The SDL texture behind an id, made on first use.
  void* SdlTexture(TextureId texture);

  Display& display;
  std::unique_ptr<Batch> batch;
  std::shared_ptr<TextureStore> textures;
  // The texture being drawn into between BeginTexture and EndTexture.
  void* picture = nullptr;
  PixelSize pictureSize;
};

}  // namespace engine

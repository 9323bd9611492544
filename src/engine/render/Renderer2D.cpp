/*
 * Draws shapes and textures through SDL, and composes new textures from them. Shape methods fill
 * one shared batch, which Submit draws and empties, so the next shape's vertices start at index 0.
 * Textures live in a store under numeric ids, as premultiplied pixels where the display has a
 * software surface and as SDL textures otherwise. BeginTexture redirects drawing to an off-screen
 * picture until EndTexture reads it back as a texture; the two must be paired and cannot nest.
 */
#include "engine/render/Renderer2D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/platform/DisplayNative.h"
#include "engine/render/AffineBlit.h"
#include "engine/util/Assert.h"

namespace engine {
namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Keeps the colour, so that an edge fading to it loses alpha only and does not darken.
SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// Enough segments that the chord strays from the true circle by under a quarter pixel.
int CircleSegments(float radius) {
  // A chord strays from its circle by radius * (1 - cos(step / 2)); this solves that for 0.25.
  // Radius 100 gives cos 0.9975, a step of about 0.1414 and 45 segments.
  const float cosHalfStep = std::clamp(1.0f - 0.25f / radius, -1.0f, 1.0f);
  const float step = 2.0f * std::acos(cosHalfStep);
  // For a huge radius the cosine rounds to 1 and the step to 0, which would divide by zero.
  const int segments = step > 0 ? static_cast<int>(std::ceil(2.0f * math::Pi / step)) : 512;
  return std::clamp(segments, 8, 512);
}

}  // namespace

// Triangles waiting to be drawn; indices are positions in vertices, as returned by Add.
struct Renderer2D::Batch {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  int Add(Vec2 p, SDL_Color color) {
    vertices.push_back({{p.x, p.y}, color, {0, 0}});
    return static_cast<int>(vertices.size()) - 1;
  }
  void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  // Corners go around the quad in order; it is split along the line from a to c.
  void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
};

// An id is its entry's index plus one, which leaves 0 to mean no texture. The store is held by a
// shared pointer so that an OwnedTexture, with its weak one, can tell when the renderer is gone.
struct Renderer2D::TextureStore {
  struct Entry {
    int width = 0, height = 0;
    // Premultiplied; kept only where textures are drawn on the CPU.
    std::vector<std::uint32_t> pixels;
    SDL_Texture* sdl = nullptr;
    bool used = false;
  };
  std::vector<Entry> entries;
  std::vector<TextureId> freeIds;

  ~TextureStore() {
    for (Entry& e : entries) {
      if (e.sdl) SDL_DestroyTexture(e.sdl);
    }
  }
  // The reference holds only until AddTexture grows entries, which may move them.
  Entry& At(TextureId id) {
    PD_ASSERT(id > 0 && id <= static_cast<int>(entries.size()) && entries[static_cast<size_t>(id - 1)].used);
    return entries[static_cast<size_t>(id - 1)];
  }
  void Free(TextureId id) {
    Entry& e = At(id);
    if (e.sdl) SDL_DestroyTexture(e.sdl);
    // Also clears used, so that At asserts on the old id until the slot is taken again.
    e = Entry{};
    freeIds.push_back(id);
  }
};

Renderer2D::OwnedTexture::~OwnedTexture() { Reset(); }

// The source is left with id 0, so that only one owner frees the texture.
Renderer2D::OwnedTexture::OwnedTexture(OwnedTexture&& other) noexcept
    : store_(std::move(other.store_)), id_(std::exchange(other.id_, 0)) {}

Renderer2D::OwnedTexture& Renderer2D::OwnedTexture::operator=(OwnedTexture&& other) noexcept {
  // Moving onto itself would otherwise free the texture.
  if (this != &other) {
    Reset();
    store_ = std::move(other.store_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Renderer2D::OwnedTexture::Reset() {
  if (id_ != 0) {
    // When the renderer has gone first, its store has already destroyed the texture and there is
    // nothing to free.
    if (const std::shared_ptr<TextureStore> store = store_.lock()) store->Free(id_);
  }
  store_.reset();
  id_ = 0;
}

Renderer2D::Renderer2D(Display& display_)
    : display(display_), batch(std::make_unique<Batch>()), textures(std::make_shared<TextureStore>()) {
  // Blending is the resting state the drawing methods count on; FillVerticalGradient restores it
  // after changing it.
  SDL_SetRenderDrawBlendMode(display.GetNative().renderer, SDL_BLENDMODE_BLEND);
}

Renderer2D::~Renderer2D() {
  // A picture still open is put aside before it is destroyed, so the renderer does not keep it as
  // its target.
  if (picture) {
    SDL_SetRenderTarget(display.GetNative().renderer, nullptr);
    SDL_DestroyTexture(static_cast<SDL_Texture*>(picture));
  }
  // Destroys the SDL textures here, in the body, while the renderer reached through display is
  // still in use.
  textures.reset();
}

PixelSize Renderer2D::TargetSize() const { return picture ? pictureSize : display.Size(); }

void Renderer2D::Clear(Color color) {
  SDL_Renderer* renderer = display.GetNative().renderer;
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer);
}

void Renderer2D::FillRect(Vec2 topLeft, Vec2 size, Color color) { FillVerticalGradient(topLeft, size, color, color); }

void Renderer2D::FillVerticalGradient(Vec2 topLeft, Vec2 size, Color top, Color bottom) {
  if (size.x <= 0 || size.y <= 0) return;
  // One solid band per pixel row: the software renderer fills rows far faster than it shades
  // interpolated triangles, and a row-exact gradient looks the same on every renderer.
  SDL_Renderer* renderer = display.GetNative().renderer;
  const float y0 = topLeft.y, y1 = topLeft.y + size.y;
  // Starts at the pixel row that holds the top edge. From 10.25 with height 2, rows 10, 11 and 12
  // are covered by 0.75, 1 and 0.25.
  for (float y = std::floor(y0); y < y1; y += 1.0f) {
    const float from = std::max(y, y0), to = std::min(y + 1.0f, y1);
    // Takes the colour at the middle of the covered part: for row 10 of that example (10.625 -
    // 10.25) / 2 = 0.1875.
    const float t = ((from + to) * 0.5f - y0) / size.y;
    Color c = Color::Lerp(top, bottom, t);
    c.a *= to - from;  // a partly covered edge row blends in by its coverage
    const SDL_Color sc = ToSdl(c);
    // Opaque rows replace what is there; blending them would give the same pixels more slowly.
    SDL_SetRenderDrawBlendMode(renderer, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, sc.r, sc.g, sc.b, sc.a);
    // The full row is filled, as partial coverage is already in the alpha.
    const SDL_FRect row{topLeft.x, y, size.x, 1.0f};
    SDL_RenderFillRectF(renderer, &row);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Renderer2D::FillConvexPolygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  const SDL_Color c = ToSdl(color);
  for (Vec2 p : points) batch->Add(p, c);
  // A fan from the first point: five points give 0-1-2, 0-2-3 and 0-3-4. It matches the outline
  // only when the polygon is convex.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) batch->Triangle(0, i, i + 1);
  Submit();
}

void Renderer2D::FillConvexPolygon(std::span<const Vec2> points, std::span<const Color> colors) {
  PD_ASSERT(points.size() == colors.size());
  if (points.size() < 3) return;
  // One colour per point, blended across the triangles by SDL.
  for (size_t i = 0; i < points.size(); ++i) batch->Add(points[i], ToSdl(colors[i]));
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) batch->Triangle(0, i, i + 1);
  Submit();
}

// A solid fan out to half a pixel inside the radius, then a ring whose alpha falls to zero half a pixel
// outside it, so the edge covers each pixel about as much as the true circle does.
void Renderer2D::FillCircle(Vec2 centre, float radius, Color color) {
  if (radius <= 0) return;
  // Below a radius of 0.5 there is no solid part, and the fading ring starts at the centre.
  const float inner = std::max(radius - 0.5f, 0.0f);
  const float outer = radius + 0.5f;
  // Below a pixel across, fade rather than draw a full-strength dot.
  color.a *= std::min(1.0f, 2.0f * radius);
  const SDL_Color solid = ToSdl(color), clear = Transparent(solid);
  const int segments = CircleSegments(outer);

  // The centre comes first, then an inner and an outer vertex per step; the index arithmetic below
  // depends on this order.
  const int middle = batch->Add(centre, solid);
  const int first = middle + 1;
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * math::Pi * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    batch->Add(centre + dir * inner, solid);
    batch->Add(centre + dir * outer, clear);
  }
  for (int i = 0; i < segments; ++i) {
    const int in = first + 2 * i, out = in + 1;
    // The modulo closes the ring: after the last segment comes the first pair again.
    const int nextIn = first + 2 * ((i + 1) % segments), nextOut = nextIn + 1;
    // With inner at 0 the inner vertices all lie on the centre, and these triangles would have no
    // area.
    if (inner > 0) batch->Triangle(middle, in, nextIn);
    batch->Quad(in, out, nextOut, nextIn);
  }
  Submit();
}

// A solid core with a one-pixel feather along both sides; the ends are cut square.
void Renderer2D::DrawLine(Vec2 from, Vec2 to, float width, Color color) {
  // A line without length has no direction to widen across, so it draws nothing.
  const Vec2 along = (to - from).Normalized();
  if (width <= 0 || along == Vec2{}) return;
  const Vec2 side{-along.y, along.x};
  // For width 4 the core reaches 1.5 from the axis and the feather ends at 2.5, which puts half
  // alpha at the true edge, 2.
  const float core = std::max(width * 0.5f - 0.5f, 0.0f);
  const float edge = width * 0.5f + 0.5f;
  // A line under a pixel wide still covers about a pixel, so it fades instead: width 0.5 draws at
  // half alpha.
  color.a *= std::min(1.0f, width);
  const SDL_Color solid = ToSdl(color), clear = Transparent(solid);

  int rows[2][4];
  const Vec2 ends[2] = {from, to};
  // Four vertices across each end (clear, solid, solid, clear) make three strips between the ends:
  // feather, core, feather.
  for (int e = 0; e < 2; ++e) {
    rows[e][0] = batch->Add(ends[e] - side * edge, clear);
    rows[e][1] = batch->Add(ends[e] - side * core, solid);
    rows[e][2] = batch->Add(ends[e] + side * core, solid);
    rows[e][3] = batch->Add(ends[e] + side * edge, clear);
  }
  for (int k = 0; k < 3; ++k) batch->Quad(rows[0][k], rows[0][k + 1], rows[1][k + 1], rows[1][k]);
  Submit();
}

Renderer2D::TextureId Renderer2D::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
  PD_ASSERT(width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return AddTexture(width, height, PremultipliedFromRgba(rgba));
}

Renderer2D::TextureId Renderer2D::AddTexture(int width, int height, std::vector<std::uint32_t> premultiplied) {
  TextureId id = 0;
  // Freed slots are used again before the list grows, so an id can come back for another texture.
  if (!textures->freeIds.empty()) {
    id = textures->freeIds.back();
    textures->freeIds.pop_back();
  } else {
    textures->entries.emplace_back();
    id = static_cast<TextureId>(textures->entries.size());
  }
  // Taken after the list may have grown, since growing can move the entries.
  TextureStore::Entry& e = textures->entries[static_cast<size_t>(id - 1)];
  e.used = true;
  e.width = width;
  e.height = height;
  e.pixels = std::move(premultiplied);
  // A window's renderer draws textures itself, so it needs no copy of the pixels.
  if (!display.GetNative().surface) {
    // The SDL texture must be made now, while the pixels are still there; once they are dropped it
    // cannot be rebuilt. On failure the slot is given back and 0 returned.
    if (!SdlTexture(id)) {
      textures->Free(id);
      return 0;
    }
    e.pixels = {};
  }
  return id;
}

// Makes the SDL texture at the first request and keeps it in the entry; null when SDL cannot make
// it.
void* Renderer2D::SdlTexture(TextureId texture) {
  TextureStore::Entry& e = textures->At(texture);
  if (e.sdl) return e.sdl;
  // SDL's blend mode multiplies colour by alpha itself, so it needs straight colour.
  const std::vector<std::uint8_t> rgba = RgbaFromPremultiplied(e.pixels);
  // The surface borrows rgba's memory, which must stay alive until the surface is freed; the
  // texture gets its own copy.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), e.width, e.height,
                                                            32, e.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  e.sdl = SDL_CreateTextureFromSurface(display.GetNative().renderer, surface);
  SDL_FreeSurface(surface);
  if (e.sdl) {
    SDL_SetTextureBlendMode(e.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.sdl, SDL_ScaleModeLinear);
  }
  return e.sdl;
}

// Hands the id to an owner that frees it at its end, so an id must go to one owner only. Id 0
// gives an empty owner, which lets a failed AddTexture pass straight through.
Renderer2D::OwnedTexture Renderer2D::Own(TextureId texture) {
  OwnedTexture owned;
  if (texture == 0) return owned;
  // Called for its assertion that the id is in use.
  textures->At(texture);
  owned.store_ = textures;
  owned.id_ = texture;
  return owned;
}

bool Renderer2D::Owns(const OwnedTexture& texture) const {
  // Neither pointer ordering before the other means that both share one store. Comparing ids alone
  // would confuse textures of two renderers, as each counts from 1.
  return texture.id_ != 0 && !texture.store_.owner_before(textures) && !textures.owner_before(texture.store_) &&
         !texture.store_.expired();
}

// On false the target is as before and there is no picture to end.
bool Renderer2D::BeginTexture(int width, int height) {
  PD_ASSERT(!picture && width > 0 && height > 0);
  SDL_Renderer* renderer = display.GetNative().renderer;
  if (!SDL_RenderTargetSupported(renderer)) return false;
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return false;
  if (SDL_SetRenderTarget(renderer, target) != 0) {
    SDL_DestroyTexture(target);
    return false;
  }
  // Starts from transparent black, which EndTexture's reading of the result as premultiplied
  // depends on.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  picture = target;
  pictureSize = {width, height};
  return true;
}

Renderer2D::OwnedTexture Renderer2D::CopyPixels(PixelRect rect) {
  const PixelSize size = TargetSize();
  // Clips to the target, so a rectangle partly outside gives a smaller texture and one wholly
  // outside gives none.
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.width, size.width), y1 = std::min(rect.y + rect.height, size.height);
  if (x1 <= x0 || y1 <= y0) return {};
  const int width = x1 - x0, height = y1 - y0;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  const SDL_Rect area{x0, y0, width, height};
  // Reads whatever is the current target, an open picture or the display. The pitch is in bytes,
  // four per pixel.
  if (SDL_RenderReadPixels(display.GetNative().renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) {
    return {};
  }
  ClampToAlpha(pixels);
  return Own(AddTexture(width, height, std::move(pixels)));
}

// Shapes blended onto transparent black leave premultiplied colour behind, which is what the texture
// store keeps.
Renderer2D::OwnedTexture Renderer2D::EndTexture(PixelRect* trimmedTo) {
  PD_ASSERT(picture);
  SDL_Renderer* renderer = display.GetNative().renderer;
  const int width = pictureSize.width, height = pictureSize.height;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Must come before the target is switched back, as SDL reads from the current one. The picture
  // is closed even when this fails.
  const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(static_cast<SDL_Texture*>(picture));
  picture = nullptr;
  if (!read) return {};
  ClampToAlpha(pixels);
  if (!trimmedTo) return Own(AddTexture(width, height, std::move(pixels)));

  // The bounds start inside out, so the first pixel that is not empty sets all four.
  PixelRect kept{width, height, 0, 0};
  int right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      if (row[x] == 0) continue;
      kept.x = std::min(kept.x, x);
      kept.y = std::min(kept.y, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  *trimmedTo = {};
  // Nothing was drawn: the caller gets an empty texture and an all-zero rectangle.
  if (right < 0) return {};
  // right and bottom are inclusive: columns 3 to 7 give a width of 5.
  kept.width = right + 1 - kept.x;
  kept.height = bottom + 1 - kept.y;
  std::vector<std::uint32_t> trimmed(static_cast<size_t>(kept.width) * static_cast<size_t>(kept.height));
  for (int y = 0; y < kept.height; ++y) {
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(kept.y + y) * width + kept.x;
    std::copy(from, from + kept.width, trimmed.begin() + static_cast<std::ptrdiff_t>(y) * kept.width);
  }
  *trimmedTo = kept;
  return Own(AddTexture(kept.width, kept.height, std::move(trimmed)));
}

// Draws the layers in order over transparency, the first lowest. With a software surface they are
// blended straight into an array, without SDL; otherwise they pass through an off-screen picture.
Renderer2D::OwnedTexture Renderer2D::ComposeTexture(int width, int height, std::span<const TextureLayer> layers) {
  PD_ASSERT(!picture && width > 0 && height > 0);
  if (display.GetNative().surface) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const PixelTarget target{pixels.data(), width, height, width};
    for (const TextureLayer& layer : layers) {
      TextureStore::Entry& e = textures->At(layer.texture);
      BlitAffine(target, {e.pixels.data(), e.width, e.height}, layer.topLeft, layer.right, layer.down, layer.tint);
    }
    return Own(AddTexture(width, height, std::move(pixels)));
  }
  if (!BeginTexture(width, height)) return {};
  for (const TextureLayer& layer : layers) {
    DrawTexture(layer.texture, layer.topLeft, layer.right, layer.down, layer.tint);
  }
  return EndTexture();
}

void Renderer2D::DrawTexture(TextureId texture, Vec2 topLeft, Vec2 right, Vec2 down, Color tint) {
  TextureStore::Entry& e = textures->At(texture);
  // While a picture is open, drawing belongs to it and not to the display's surface.
  SDL_Surface* surface = picture ? nullptr : display.GetNative().surface;
  // BlitAffine writes 0xAARRGGBB words, so the surface must have that layout.
  if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !e.pixels.empty()) {
    SDL_Renderer* renderer = display.GetNative().renderer;
    // What SDL still has queued goes first, so that the order of the calls holds.
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // SDL gives the pitch in bytes, PixelTarget wants it in words.
    const PixelTarget target{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
    BlitAffine(target, {e.pixels.data(), e.width, e.height}, topLeft, right, down, tint);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return;
  }
  // The corners go around from the top left with matching texture coordinates; both triangles
  // share the diagonal from the top left to the bottom right.
  const Vertex quad[] = {{topLeft, tint, {0, 0}},
                         {topLeft + right, tint, {1, 0}},
                         {topLeft + right + down, tint, {1, 1}},
                         {topLeft + down, tint, {0, 1}}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(quad, indices, texture);
}

void Renderer2D::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture) {
  if (vertices.empty() || indices.size() < 3) return;
  SDL_Texture* sdlTexture = texture > 0 ? static_cast<SDL_Texture*>(SdlTexture(texture)) : nullptr;
  // Without its texture the shape would come out as a plain coloured one, so nothing is drawn.
  if (texture > 0 && !sdlTexture) return;
  batch->vertices.reserve(vertices.size());
  for (const Vertex& v : vertices) {
    // Appending relies on the batch having been left empty by the draw before, since the caller's
    // indices count from 0.
    batch->vertices.push_back(
        {{v.position.x, v.position.y}, ToSdl(v.color), {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}});
  }
  batch->indices.assign(indices.begin(), indices.end());
  SDL_RenderGeometry(display.GetNative().renderer, sdlTexture, batch->vertices.data(),
                     static_cast<int>(batch->vertices.size()), batch->indices.data(),
                     static_cast<int>(batch->indices.size()));
  batch->vertices.clear();
  batch->indices.clear();
}

// Draws the batched triangles untextured. Leftover vertices would shift the next shape's indices,
// hence the clearing.
void Renderer2D::Submit() {
  SDL_RenderGeometry(display.GetNative().renderer, nullptr, batch->vertices.data(),
                     static_cast<int>(batch->vertices.size()), batch->indices.data(),
                     static_cast<int>(batch->indices.size()));
  batch->vertices.clear();
  batch->indices.clear();
}

}  // namespace engine

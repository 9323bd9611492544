#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <tuple>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Clipping.h"
#include "engine/geometry/PathMath.h"
#include "engine/geometry/Triangulate.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WoodTexture.h"

namespace engine {
namespace {

using geometry::Path;
using geometry::Paths;

constexpr int WoodPixelsPerUnit = 100;
// Clipping runs on a grid this many steps per local unit, fine enough for sub-pixel hole rims.
constexpr double ClipScale = 10000.0;
constexpr int MaskSegments = 32;
// A picture wider or taller than this is painted straight onto the screen each frame instead.
constexpr int MaxPictureSide = 4096;
// A picture is kept while the sprite's pixels per unit stay within this fraction of those it was
// painted at, so that rounding in the transforms of a turning sprite does not repaint it.
constexpr float ScaleTolerance = 1e-3f;
// A sprite whose axes moved less than this on screen (pixels across its picture) stands as painted.
constexpr float PoseTolerance = 0.01f;
// Band offsets stretch up to this much at sharp corners (see Band).
constexpr float MiterReach = 2.5f;
// The round textures behind screw shadows and particles: side, and the disc's radius, in texels.
constexpr int DiscSide = 64;
constexpr float DiscRadius = 30;

// Maps a sprite's local units to target pixels.
struct Affine {
  Vec2 origin, x, y;
  Vec2 Apply(Vec2 p) const { return origin + x * p.x + y * p.y; }
  float Det() const { return Vec2::Cross(x, y); }
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

geometry::IntPaths ToGrid(const Paths& paths) {
  geometry::IntPaths out;
  for (const Path& path : paths) {
    geometry::IntPath& ring = out.emplace_back();
    for (Vec2 p : path) ring.push_back({std::llround(p.x * ClipScale), std::llround(p.y * ClipScale)});
  }
  return out;
}

Paths FromGrid(const geometry::IntPaths& paths) {
  Paths out;
  for (const geometry::IntPath& path : paths) {
    Path& ring = out.emplace_back();
    for (geometry::IntPoint p : path) {
      ring.push_back({static_cast<float>(static_cast<double>(p.x) / ClipScale),
                      static_cast<float>(static_cast<double>(p.y) / ClipScale)});
    }
  }
  return out;
}

// The same cut give or take the rounding a turning sprite brings into its masks' local points.
bool SameClip(const geometry::IntPaths& a, const geometry::IntPaths& b) {
  constexpr long long Slack = 2;  // grid steps, far below a pixel
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (size_t j = 0; j < a[i].size(); ++j) {
      if (std::llabs(a[i][j].x - b[i][j].x) > Slack || std::llabs(a[i][j].y - b[i][j].y) > Slack) return false;
    }
  }
  return true;
}

unsigned HashString(const std::string& s, unsigned h) {
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// A sprite's own outline at its drawn size about the pivot: its physics outline, or its rectangle.
Paths SpriteOutline(const SpriteRenderer& r) {
  const Sprite& sprite = *r.sprite;
  const Vec2 size = r.DrawnSize();
  Paths paths;
  if (!sprite.physicsShapes.empty()) {
    paths = DrawnPhysicsShape(sprite, size);
  } else {
    const Vec2 min{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    const Vec2 max = min + size;
    paths = {{min, {max.x, min.y}, max, {min.x, max.y}}};
  }
  if (r.flipX || r.flipY) {
    for (Path& path : paths) {
      for (Vec2& p : path) p = {r.flipX ? -p.x : p.x, r.flipY ? -p.y : p.y};
    }
  }
  return paths;
}

// What the sprite draws: the outline it was given, or its own.
Paths BaseOutline(const SpriteRenderer& r) { return r.outline.empty() ? SpriteOutline(r) : r.outline; }

// One closed band along a ring: at offset `from` (pixels along the outward normal) colour `a`, at `to`
// colour `b`. `upLit` fades the band where the edge does not face up the screen.
void Band(Renderer2D& renderer, std::span<const Vec2> ring, float outwardSign, float from, Color a, float to, Color b,
          bool upLit = false) {
  const int n = static_cast<int>(ring.size());
  if (n < 3) return;
  std::vector<Renderer2D::Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(static_cast<size_t>(n) * 2);
  indices.reserve(static_cast<size_t>(n) * 6);
  auto outward = [outwardSign](Vec2 along) { return Vec2{along.y, -along.x} * outwardSign; };
  for (int i = 0; i < n; ++i) {
    const Vec2 prev = ring[static_cast<size_t>((i + n - 1) % n)], here = ring[static_cast<size_t>(i)],
               next = ring[static_cast<size_t>((i + 1) % n)];
    const Vec2 n0 = outward((here - prev).Normalized()), n1 = outward((next - here).Normalized());
    Vec2 miter = (n0 + n1).Normalized();
    if (miter == Vec2{}) miter = n0 == Vec2{} ? n1 : n0;
    const float cosHalf = std::max(Vec2::Dot(miter, n0 == Vec2{} ? n1 : n0), 1.0f / MiterReach);
    const Vec2 offset = miter / cosHalf;
    const float weight = upLit ? std::pow(std::clamp(-miter.y, 0.0f, 1.0f), 0.7f) : 1.0f;
    vertices.push_back({here + offset * from, WithAlpha(a, a.a * weight), {}});
    vertices.push_back({here + offset * to, WithAlpha(b, b.a * weight), {}});
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // The software renderer pays for every triangle, so invisible stretches are left out.
    if (upLit && vertices[static_cast<size_t>(2 * i)].color.a <= 0 && vertices[static_cast<size_t>(2 * j)].color.a <= 0) {
      continue;
    }
    indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j});
  }
  renderer.DrawTriangles(vertices, indices);
}

struct MaskShape {
  Paths world;
  int backLayer, backOrder, frontLayer, frontOrder;
  bool everything;
  const SortingGroup* group;
};

// A screen rectangle, min inclusive.
struct Box {
  Vec2 min, max;

  Box Grown(float by) const { return {min - Vec2{by, by}, max + Vec2{by, by}}; }
  Box Shifted(Vec2 by) const { return {min + by, max + by}; }
  Box Joined(const Box& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)}, {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
  }
};

// A painting kept as a texture. It was painted with the sprite standing as it did then, so its pixels
// are the screen's pixels then, `offset` from where the sprite's origin was.
struct Picture {
  Renderer2D::OwnedTexture texture;
  Vec2 offset;
  int width = 0, height = 0;
};

// What a sprite's pictures were painted from. Where it stands is not part of it.
struct Look {
  unsigned shape = 0;
  SpriteMaterial material = SpriteMaterial::Plain;
  Color tint;  // opaque: alpha fades the finished picture
  WoodLook wood;
  float ppu = 0;
  float elevation = 0;
  Vec2 scale;  // screen pixels per local unit along x and y

  bool Keeps(const Look& now) const {
    auto near = [](float was, float is) { return std::fabs(is - was) <= ScaleTolerance * was; };
    return shape == now.shape && material == now.material && tint == now.tint && wood == now.wood &&
           ppu == now.ppu && elevation == now.elevation && near(scale.x, now.scale.x) && near(scale.y, now.scale.y);
  }
};

// What a renderer looks like in its own units, kept while the inputs stay the same.
struct Shape {
  const Sprite* sprite = nullptr;
  Vec2 size;
  bool flipX = false, flipY = false;
  geometry::IntPaths clip;
  Paths outline;  // the renderer's own outline when it had one
  Paths rings;
  std::vector<Vec2> triangles;  // three corners each
  geometry::Bounds bounds;      // of the outline before any cut
  Vec2 grainOffset;             // where the plate sits on the wood board, in board units
  float grainScale = 1;
  unsigned version = 0;         // counts the changes above
  bool seen = false;

  // Pictures were attempted for `look`; without a body picture the sprite is painted every frame.
  bool tried = false;
  Look look;
  // Screen steps as they were when painted, back in local units.
  Vec2 inverseX, inverseY;
  // Everything the sprite draws, shadow included, for as long as it stands as painted (none for
  // sprites without a shadow); the sprite without its shadow, for any other pose; a plate's shadow.
  Picture whole, body, shadow;
};

struct Item {
  const SpriteRenderer* renderer;
  const ParticleSystem* particles;
  const SortingGroup* group;
  std::tuple<int, int, int, int, int, int> key;
};

std::vector<Path> ScreenRings(const Shape& shape, const Affine& m) {
  std::vector<Path> out;
  for (const Path& ring : shape.rings) {
    Path& s = out.emplace_back();
    for (Vec2 p : ring) s.push_back(m.Apply(p));
  }
  return out;
}

void FillTriangles(Renderer2D& renderer, const Shape& shape, const Affine& m,
                   const std::function<Renderer2D::Vertex(Vec2 local)>& vertexAt, Renderer2D::TextureId texture) {
  std::vector<Renderer2D::Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(shape.triangles.size());
  indices.reserve(shape.triangles.size());
  for (Vec2 local : shape.triangles) {
    Renderer2D::Vertex v = vertexAt(local);
    v.position = m.Apply(local);
    indices.push_back(static_cast<int>(vertices.size()));
    vertices.push_back(v);
  }
  renderer.DrawTriangles(vertices, indices, texture);
}

float OutwardSign(const Affine& m) { return m.Det() < 0 ? -1.0f : 1.0f; }

constexpr Vec2 ShadowDirection{0.6f, 0.8f};
constexpr Color WoodShadow{0.22f, 0.12f, 0.05f, 0.26f};
constexpr Color ScrewShadow{0.15f, 0.08f, 0.03f, 1};

// Wood standing further off what lies beneath casts a longer, softer shadow.
Vec2 WoodShadowShift(const WoodLook& woodLook, float ppu, float elevation) {
  return ShadowDirection * (ppu * (woodLook.shadowOffset + elevation));
}
float WoodShadowSoftness(const WoodLook& woodLook, float ppu) { return ppu * woodLook.shadowSoftness; }

// The outline's shape in `color` with a rim `soft` pixels wide fading outwards.
void PaintShadow(Renderer2D& renderer, const Shape& shape, const Affine& m, Color color, float soft) {
  FillTriangles(
      renderer, shape, m, [&](Vec2) { return Renderer2D::Vertex{{}, color, {}}; }, 0);
  const float sign = OutwardSign(m);
  for (const Path& ring : ScreenRings(shape, m)) Band(renderer, ring, sign, 0, color, soft, WithAlpha(color, 0));
}

void PaintWood(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint, const WoodLook& woodLook,
               Renderer2D::TextureId wood) {
  const float lightness = woodLook.lightness;
  const Color body = Shade(tint, lightness);
  const Vec2 min = shape.bounds.min;
  FillTriangles(
      renderer, shape, m,
      [&](Vec2 p) {
        const float u = ((p.x - min.x) * shape.grainScale + shape.grainOffset.x) / WoodTexture::widthUnits;
        const float v = 1.0f - ((p.y - min.y) * shape.grainScale + shape.grainOffset.y) / WoodTexture::heightUnits;
        return Renderer2D::Vertex{{}, body, {u, v}};
      },
      wood);

  const float sign = OutwardSign(m);
  const Color edge = Shade(Multiply(tint, {0.62f, 0.5f, 0.4f}), lightness);
  for (const Path& ring : ScreenRings(shape, m)) {
    Band(renderer, ring, sign, 0, WithAlpha(edge, 0.85f), -3.0f, WithAlpha(edge, 0));
    Band(renderer, ring, sign, -1.2f, {1, 1, 1, 0.6f}, -2.8f, {1, 1, 1, 0}, true);
    Band(renderer, ring, sign, 0, WithAlpha(edge, 0.85f), 1.0f, WithAlpha(edge, 0));
  }
}

void PaintTable(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint, float ppu) {
  const float sign = OutwardSign(m);
  const std::vector<Path> rings = ScreenRings(shape, m);
  const Color glow{0.45f, 0.25f, 0.1f, 0.16f};
  for (const Path& ring : rings) {
    Band(renderer, ring, sign, 0, glow, ppu * 0.18f, WithAlpha(glow, 0));
    Band(renderer, ring, sign, 0, WithAlpha(glow, 0.22f), ppu * 0.05f, WithAlpha(glow, 0));
  }
  const Color top = Multiply(tint, {1.0f, 0.97f, 0.91f}), bottom = Multiply(tint, {0.96f, 0.9f, 0.81f});
  const float minY = shape.bounds.min.y, height = std::max(shape.bounds.Size().y, 1e-3f);
  FillTriangles(
      renderer, shape, m,
      [&](Vec2 p) { return Renderer2D::Vertex{{}, Color::Lerp(bottom, top, (p.y - minY) / height), {}}; }, 0);
  const Color rim = Multiply(tint, {0.8f, 0.7f, 0.58f});
  for (const Path& ring : rings) {
    Band(renderer, ring, sign, 0, WithAlpha(rim, 0.6f), -4.0f, WithAlpha(rim, 0));
    Band(renderer, ring, sign, -1.0f, {1, 1, 1, 0.5f}, -2.5f, {1, 1, 1, 0}, true);
    Band(renderer, ring, sign, 0, WithAlpha(rim, 0.6f), 1.0f, WithAlpha(rim, 0));
  }
}

void PaintPlain(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint) {
  FillTriangles(
      renderer, shape, m, [&](Vec2) { return Renderer2D::Vertex{{}, tint, {}}; }, 0);
  const float sign = OutwardSign(m);
  for (const Path& ring : ScreenRings(shape, m)) Band(renderer, ring, sign, 0, tint, 1.0f, WithAlpha(tint, 0));
}

// The largest circle centred in the sprite's box, in screen pixels.
void InscribedCircle(const Shape& shape, const Affine& m, Vec2& centre, float& radius) {
  centre = m.Apply(shape.bounds.Center());
  const Vec2 size = shape.bounds.Size();
  radius = 0.5f * std::min(m.x.Length() * size.x, m.y.Length() * size.y);
}

// A domed head lit from the top left, with a cross slot that turns with the screw.
void PaintMetal(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint) {
  Vec2 c;
  float r = 0;
  InscribedCircle(shape, m, c, r);
  if (r <= 0.5f) return;
  renderer.FillCircle(c, r, Multiply(tint, {0.22f, 0.23f, 0.26f, 1}));
  const float inner = std::max(r - std::max(1.2f, r * 0.07f), 0.5f);
  const Color dark = Multiply(tint, {0.48f, 0.5f, 0.54f, 1}), light = Multiply(tint, {0.95f, 0.96f, 0.98f, 1});
  constexpr int Steps = 12;
  for (int i = 0; i < Steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(Steps - 1);
    const Vec2 towardsLight = Vec2{-0.22f, -0.26f} * (inner * k);
    renderer.FillCircle(c + towardsLight, inner * (1.0f - 0.8f * k), Color::Lerp(dark, light, std::pow(k, 0.8f)));
  }
  renderer.FillCircle(c + Vec2{-0.34f, -0.38f} * inner, inner * 0.16f, {1, 1, 1, 0.9f});

  // A light lower lip gives the slot depth.
  const Vec2 axis = m.x.Normalized();
  const float cs = std::cos(math::Pi / 4), sn = std::sin(math::Pi / 4);
  const Vec2 a{axis.x * cs - axis.y * sn, axis.x * sn + axis.y * cs};
  const Vec2 b{-a.y, a.x};
  const float half = inner * 0.55f, width = std::max(inner * 0.17f, 1.5f);
  const Color slot = Multiply(tint, {0.2f, 0.21f, 0.24f, 1});
  for (Vec2 dir : {a, b}) renderer.DrawLine(c - dir * half + Vec2{0, 1}, c + dir * half + Vec2{0, 1}, width, {1, 1, 1, 0.5f});
  for (Vec2 dir : {a, b}) renderer.DrawLine(c - dir * half, c + dir * half, width, slot);
}

// A screw that cannot be lifted: a red collar over the head's rim and a hex socket in place of the
// cross slot.
void PaintLock(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint) {
  Vec2 c;
  float r = 0;
  InscribedCircle(shape, m, c, r);
  if (r <= 1.0f) return;
  const Color steelDark = Multiply(tint, {0.42f, 0.44f, 0.48f, 1}),
              steelLight = Multiply(tint, {0.86f, 0.87f, 0.9f, 1});
  const float cap = r * 0.74f;
  constexpr int Steps = 8;
  for (int i = 0; i < Steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(Steps - 1);
    renderer.FillCircle(c + Vec2{-0.2f, -0.24f} * (cap * k), cap * (1.0f - 0.75f * k),
                        Color::Lerp(steelDark, steelLight, k));
  }

  Path collar;
  const int segments = std::clamp(static_cast<int>(r * 1.5f), 24, 96);
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * math::Pi * static_cast<float>(i) / static_cast<float>(segments);
    collar.push_back(c + Vec2{std::cos(angle), std::sin(angle)} * (r * 0.86f));
  }
  // Screen y runs down, so this ring turns clockwise on screen: its outward side is the left one.
  const float sign = -1.0f, half = r * 0.15f;
  const Color red = Multiply(tint, {0.84f, 0.13f, 0.1f, 1}), deep = Multiply(tint, {0.42f, 0.04f, 0.03f, 1});
  Band(renderer, collar, sign, -half - 0.8f, WithAlpha(deep, 0), -half + 0.6f, deep);
  Band(renderer, collar, sign, -half + 0.6f, deep, -half * 0.3f, red);
  Band(renderer, collar, sign, -half * 0.3f, red, half - 1.0f, red);
  Band(renderer, collar, sign, half - 1.0f, deep, half + 0.6f, WithAlpha(deep, 0));
  Band(renderer, collar, sign, 0, {1, 0.85f, 0.8f, 0.5f}, half * 0.8f, {1, 0.85f, 0.8f, 0}, true);

  const Vec2 axis = m.x.Normalized();
  std::array<Vec2, 6> socket, lip;
  for (size_t i = 0; i < socket.size(); ++i) {
    const float angle = math::Pi / 3 * static_cast<float>(i);
    const float cs = std::cos(angle), sn = std::sin(angle);
    socket[i] = c + Vec2{axis.x * cs - axis.y * sn, axis.x * sn + axis.y * cs} * (r * 0.3f);
    lip[i] = socket[i] + Vec2{0, 1.2f};
  }
  renderer.FillConvexPolygon(lip, {1, 1, 1, 0.45f});
  renderer.FillConvexPolygon(socket, Multiply(tint, {0.16f, 0.17f, 0.2f, 1}));
}

void PaintHole(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint) {
  Vec2 c;
  float r = 0;
  InscribedCircle(shape, m, c, r);
  if (r <= 0.5f) return;
  renderer.FillCircle(c + Vec2{0, std::max(1.0f, r * 0.08f)}, r, {1, 0.97f, 0.9f, 0.55f});
  renderer.FillCircle(c, r, Multiply(tint, {0.2f, 0.13f, 0.08f, 1}));
  renderer.FillCircle(c + Vec2{0, r * 0.16f}, r * 0.78f, Multiply(tint, {0.3f, 0.2f, 0.13f, 1}));
  renderer.FillCircle(c + Vec2{0, r * 0.26f}, r * 0.5f, Multiply(tint, {0.34f, 0.23f, 0.15f, 1}));
}

// How far past its outline a material paints, in screen pixels, for a sprite whose round radius is
// `radius` pixels. Bands go further at sharp corners.
float Reach(SpriteMaterial material, float radius, float ppu) {
  switch (material) {
    case SpriteMaterial::Table:
      return ppu * 0.18f * MiterReach;
    case SpriteMaterial::Hole:
      return std::max(1.0f, radius * 0.08f) + 1.0f;
    case SpriteMaterial::Metal:
    case SpriteMaterial::Lock:
      return 2.0f;
    case SpriteMaterial::Wood:
    case SpriteMaterial::Plain:
      break;
  }
  return MiterReach;
}

// The screen box around the shape's outline, before any cut.
Box ScreenBox(const Shape& shape, const Affine& m) {
  const Vec2 lo = shape.bounds.min, hi = shape.bounds.max;
  Box box{m.Apply(lo), m.Apply(lo)};
  for (Vec2 corner : {Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) box = box.Joined({m.Apply(corner), m.Apply(corner)});
  return box;
}

// Where a screw's shadow falls, for a head of `radius` pixels at `height` above the spot `below` on the
// board: further off and wider the higher it is.
struct ScrewShadowPlace {
  Vec2 centre;
  float outerRadius, innerRadius;
  Color outer, inner;
};

ScrewShadowPlace PlaceScrewShadow(Vec2 below, float radius, float height, float ppu, float alpha) {
  const float spread = 1.0f + std::min(height * 2.0f, 0.4f);
  return {below + ShadowDirection * (ppu * (0.03f + height)), radius * (1.0f + 0.12f * spread), radius * 1.02f,
          WithAlpha(ScrewShadow, 0.12f * alpha), WithAlpha(ScrewShadow, 0.28f / spread * alpha)};
}

// A white disc filling `DiscRadius` texels with a one-texel rim; with `soft`, fading from its middle
// out to the texture's edge.
std::vector<std::uint8_t> DiscPixels(bool soft) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(DiscSide) * DiscSide * 4, 255);
  const float centre = DiscSide * 0.5f;
  for (int y = 0; y < DiscSide; ++y) {
    for (int x = 0; x < DiscSide; ++x) {
      const float d = Vec2::Distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, {centre, centre});
      float alpha = std::clamp(DiscRadius + 0.5f - d, 0.0f, 1.0f);
      if (soft) {
        const float t = std::clamp((d / (centre - 1.0f) - 0.35f) / 0.65f, 0.0f, 1.0f);
        alpha = 1.0f - t * t * (3.0f - 2.0f * t);
      }
      rgba[(static_cast<size_t>(y) * DiscSide + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return rgba;
}

// The disc texture drawn as a circle of `radius` pixels about `centre`.
Renderer2D::TextureLayer DiscLayer(Renderer2D::TextureId disc, Vec2 centre, float radius, Color color) {
  const float half = radius * (DiscSide * 0.5f) / DiscRadius;
  return {disc, centre - Vec2{half, half}, {2 * half, 0}, {0, 2 * half}, color};
}

void DrawLayer(Renderer2D& renderer, const Renderer2D::TextureLayer& layer) {
  renderer.DrawTexture(layer.texture, layer.topLeft, layer.right, layer.down, layer.tint);
}

// Paints into a new texture covering `box` on screen; `m` is the sprite's local to screen map now.
bool MakePicture(Renderer2D& renderer, const Affine& m, const Box& box, const std::function<void(const Affine&)>& paint,
                 Picture& out) {
  const Vec2 corner{std::floor(box.min.x) - 1, std::floor(box.min.y) - 1};
  const float width = std::ceil(box.max.x) + 1 - corner.x, height = std::ceil(box.max.y) + 1 - corner.y;
  if (width > MaxPictureSide || height > MaxPictureSide) return false;
  if (!renderer.BeginTexture(static_cast<int>(width), static_cast<int>(height))) return false;
  paint({m.origin - corner, m.x, m.y});
  PixelRect kept;
  out.texture = renderer.EndTexture(&kept);
  out.offset = corner + Vec2{static_cast<float>(kept.x), static_cast<float>(kept.y)} - m.origin;
  out.width = kept.width;
  out.height = kept.height;
  return static_cast<bool>(out.texture);
}

// Composes layers given in screen pixels into a picture covering `box`.
bool ComposePicture(Renderer2D& renderer, const Affine& m, const Box& box, std::vector<Renderer2D::TextureLayer> layers,
                    Picture& out) {
  const Vec2 corner{std::floor(box.min.x) - 1, std::floor(box.min.y) - 1};
  const float width = std::ceil(box.max.x) + 1 - corner.x, height = std::ceil(box.max.y) + 1 - corner.y;
  if (width > MaxPictureSide || height > MaxPictureSide) return false;
  for (Renderer2D::TextureLayer& layer : layers) layer.topLeft -= corner;
  out.texture = renderer.ComposeTexture(static_cast<int>(width), static_cast<int>(height), layers);
  out.offset = corner - m.origin;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return static_cast<bool>(out.texture);
}

// A picture as a layer in screen pixels: where the sprite stands now, through the pose it was painted at.
Renderer2D::TextureLayer PictureLayer(const Shape& shape, const Picture& picture, const Affine& m, Vec2 shift,
                                      Color tint) {
  auto now = [&](Vec2 screenThen) {
    const Vec2 local = shape.inverseX * screenThen.x + shape.inverseY * screenThen.y;
    return m.x * local.x + m.y * local.y;
  };
  return {picture.texture.id(), m.origin + now(picture.offset) + shift,
          now({static_cast<float>(picture.width), 0}), now({0, static_cast<float>(picture.height)}), tint};
}

bool StandsAsPainted(const Renderer2D::TextureLayer& layer, const Picture& picture) {
  return (layer.right - Vec2{static_cast<float>(picture.width), 0}).Length() < PoseTolerance &&
         (layer.down - Vec2{0, static_cast<float>(picture.height)}).Length() < PoseTolerance;
}

}  // namespace

struct WorldRenderer::Impl {
  std::vector<std::string> layers{"Default"};
  std::vector<const SpriteRenderer*> lastOrder;
  std::unordered_map<const SpriteRenderer*, Shape> shapes;
  PictureStats stats;
  Renderer2D::OwnedTexture wood, disc, dot;

  int LayerIndex(const std::string& name) const {
    const auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
  }

  void PrepareTextures(Renderer2D& renderer);
  Shape& ShapeOf(const SpriteRenderer& r, const std::vector<MaskShape>& masks, const SortingGroup* group);
  void PaintBody(Renderer2D& renderer, const SpriteRenderer& r, const Shape& shape, const Affine& m, Color tint,
                 const WoodLook& woodLook, float ppu) const;
  void MakePictures(Renderer2D& renderer, const SpriteRenderer& r, Shape& shape, const Affine& m, const Look& look);
  void DrawSprite(Renderer2D& renderer, const Camera& camera, const SpriteRenderer& r, Shape& shape);
  void DrawParticles(Renderer2D& renderer, const Camera& camera, const ParticleSystem& system) const;
};

// Textures belong to one renderer; a new one starts every cache afresh.
void WorldRenderer::Impl::PrepareTextures(Renderer2D& renderer) {
  if (renderer.Owns(wood)) return;
  shapes.clear();
  const std::vector<std::uint8_t> pixels = WoodTexture::Generate(WoodPixelsPerUnit);
  wood = renderer.Own(renderer.CreateTexture(static_cast<int>(WoodTexture::widthUnits * WoodPixelsPerUnit),
                                             static_cast<int>(WoodTexture::heightUnits * WoodPixelsPerUnit), pixels));
  disc = renderer.Own(renderer.CreateTexture(DiscSide, DiscSide, DiscPixels(false)));
  dot = renderer.Own(renderer.CreateTexture(DiscSide, DiscSide, DiscPixels(true)));
}

Shape& WorldRenderer::Impl::ShapeOf(const SpriteRenderer& r, const std::vector<MaskShape>& masks,
                                    const SortingGroup* group) {
  const int layer = LayerIndex(r.sortingLayerName);
  const auto mine = std::make_pair(layer, r.sortingOrder);
  Paths localClip;
  for (const MaskShape& mask : masks) {
    if (mask.group && mask.group != group) continue;
    if (!mask.everything &&
        !(std::make_pair(mask.backLayer, mask.backOrder) < mine && mine <= std::make_pair(mask.frontLayer, mask.frontOrder))) {
      continue;
    }
    for (const Path& path : mask.world) {
      Path& local = localClip.emplace_back();
      for (Vec2 p : path) local.push_back(r.transform()->InverseTransformPoint(Vec3(p)).xy());
    }
  }
  geometry::IntPaths clip = ToGrid(localClip);
  Shape& shape = shapes[&r];
  shape.seen = true;
  const Vec2 size = r.DrawnSize();
  if (shape.sprite == r.sprite && shape.size == size && shape.flipX == r.flipX && shape.flipY == r.flipY &&
      shape.outline == r.outline && SameClip(shape.clip, clip)) {
    return shape;
  }
  const Paths base = BaseOutline(r);
  ++shape.version;
  shape.sprite = r.sprite;
  shape.size = size;
  shape.flipX = r.flipX;
  shape.flipY = r.flipY;
  shape.outline = r.outline;
  // A given outline lies within the sprite's own, whose box lays out the grain.
  shape.bounds = geometry::PathBounds(r.outline.empty() ? base : SpriteOutline(r));
  shape.rings = FromGrid(geometry::Difference(ToGrid(base), clip));
  shape.clip = std::move(clip);
  shape.triangles.clear();
  for (const geometry::Triangle& t : geometry::Triangulate(shape.rings)) {
    shape.triangles.insert(shape.triangles.end(), t.begin(), t.end());
  }
  const Vec2 extent = shape.bounds.Size();
  shape.grainScale = std::min({1.0f, WoodTexture::widthUnits / std::max(extent.x, 1e-3f),
                               WoodTexture::heightUnits / std::max(extent.y, 1e-3f)});
  const unsigned h = HashString(r.grainSeed.empty() ? r.gameObject()->name() + r.sortingLayerName +
                                                         std::to_string(r.sortingOrder) +
                                                         std::to_string(r.transform()->GetSiblingIndex())
                                                   : r.grainSeed,
                                2166136261u);
  const float fx = static_cast<float>(h & 0xffffu) / 65535.0f, fy = static_cast<float>(h >> 16) / 65535.0f;
  shape.grainOffset = {fx * (WoodTexture::widthUnits - extent.x * shape.grainScale),
                       fy * (WoodTexture::heightUnits - extent.y * shape.grainScale)};
  return shape;
}

void WorldRenderer::Impl::PaintBody(Renderer2D& renderer, const SpriteRenderer& r, const Shape& shape, const Affine& m,
                                    Color tint, const WoodLook& woodLook, float ppu) const {
  switch (r.material) {
    case SpriteMaterial::Wood:
      PaintWood(renderer, shape, m, tint, woodLook, wood.id());
      break;
    case SpriteMaterial::Metal:
      PaintMetal(renderer, shape, m, tint);
      break;
    case SpriteMaterial::Lock:
      PaintLock(renderer, shape, m, tint);
      break;
    case SpriteMaterial::Hole:
      PaintHole(renderer, shape, m, tint);
      break;
    case SpriteMaterial::Table:
      PaintTable(renderer, shape, m, tint, ppu);
      break;
    case SpriteMaterial::Plain:
      PaintPlain(renderer, shape, m, tint);
      break;
  }
}

// The body alone, a plate's shadow alone, and for sprites with a shadow both composed as the sprite
// stands now, so that a resting sprite costs one upright copy a frame.
void WorldRenderer::Impl::MakePictures(Renderer2D& renderer, const SpriteRenderer& r, Shape& shape, const Affine& m,
                                       const Look& look) {
  shape.whole = {};
  shape.body = {};
  shape.shadow = {};
  shape.look = look;
  shape.tried = true;
  const float det = m.Det();
  shape.inverseX = Vec2{m.y.y, -m.x.y} / det;
  shape.inverseY = Vec2{-m.y.x, m.x.x} / det;

  Vec2 c;
  float radius = 0;
  InscribedCircle(shape, m, c, radius);
  const Box outline = ScreenBox(shape, m);
  const Box bodyBox = outline.Grown(Reach(r.material, radius, look.ppu) + 1);
  if (!MakePicture(
          renderer, m, bodyBox,
          [&](const Affine& target) { PaintBody(renderer, r, shape, target, look.tint, look.wood, look.ppu); },
          shape.body)) {
    shape.body = {};
    return;
  }
  ++stats.painted;
  const Renderer2D::TextureLayer body = PictureLayer(shape, shape.body, m, {}, Color::White());
  if (r.material == SpriteMaterial::Wood) {
    const float soft = WoodShadowSoftness(look.wood, look.ppu);
    const Box shadowBox = outline.Grown(soft * MiterReach + 1);
    if (!MakePicture(
            renderer, m, shadowBox,
            [&](const Affine& target) { PaintShadow(renderer, shape, target, WoodShadow, soft); }, shape.shadow)) {
      return;
    }
    const Vec2 shift = WoodShadowShift(look.wood, look.ppu, look.elevation);
    ComposePicture(renderer, m, bodyBox.Joined(shadowBox.Shifted(shift)),
                   {PictureLayer(shape, shape.shadow, m, shift, Color::White()), body}, shape.whole);
  } else if (r.material == SpriteMaterial::Metal) {
    const ScrewShadowPlace place = PlaceScrewShadow(c, radius, look.elevation, look.ppu, 1);
    const Renderer2D::TextureLayer outer = DiscLayer(disc.id(), place.centre, place.outerRadius, place.outer);
    const Box discBox{outer.topLeft, outer.topLeft + outer.right + outer.down};
    ComposePicture(renderer, m, bodyBox.Joined(discBox),
                   {outer, DiscLayer(disc.id(), place.centre, place.innerRadius, place.inner), body}, shape.whole);
  }
}

void WorldRenderer::Impl::DrawSprite(Renderer2D& renderer, const Camera& camera, const SpriteRenderer& r,
                                     Shape& shape) {
  const Transform* t = r.transform();
  auto toScreen = [&](Vec2 local) { return camera.WorldToScreenPoint(t->TransformPoint(Vec3(local))); };
  const Vec2 origin = toScreen({0, 0});
  const Affine m{origin, toScreen({1, 0}) - origin, toScreen({0, 1}) - origin};
  const Vec2 scale{m.x.Length(), m.y.Length()};
  if (scale.x < 1e-3f || scale.y < 1e-3f || std::fabs(m.Det()) < 1e-6f || shape.bounds.empty) return;
  const float ppu = camera.PixelsPerUnit();
  const Look look{shape.version, r.material, WithAlpha(r.color, 1), r.wood, ppu, r.elevation, scale};
  if (!shape.tried || !shape.look.Keeps(look)) {
    MakePictures(renderer, r, shape, m, look);
  } else if (shape.body.texture) {
    ++stats.reused;
  }

  // A screw head lifted off its nail: its offset from the nail reads as height.
  Vec2 c;
  float radius = 0;
  InscribedCircle(shape, m, c, radius);
  float lift = 0;
  Vec2 below = c;
  if (r.liftedFromParent && t->parent()) {
    const Vec3 at = t->position(), rest = t->parent()->position();
    lift = (at - rest).xy().Length();
    if (lift < 1e-4f) lift = 0;
    below += camera.WorldToScreenPoint(rest) - camera.WorldToScreenPoint(at);
  }

  const float alpha = r.color.a;
  const Color fade{1, 1, 1, alpha};
  if (shape.whole.texture && lift == 0) {
    const Renderer2D::TextureLayer whole = PictureLayer(shape, shape.whole, m, {}, fade);
    if (StandsAsPainted(whole, shape.whole)) {
      DrawLayer(renderer, whole);
      return;
    }
  }
  if (r.material == SpriteMaterial::Wood) {
    const Vec2 shift = WoodShadowShift(r.wood, ppu, r.elevation);
    if (shape.shadow.texture) {
      DrawLayer(renderer, PictureLayer(shape, shape.shadow, m, shift, fade));
    } else {
      PaintShadow(renderer, shape, {m.origin + shift, m.x, m.y}, WithAlpha(WoodShadow, WoodShadow.a * alpha),
                  WoodShadowSoftness(r.wood, ppu));
    }
  } else if (r.material == SpriteMaterial::Metal && radius > 0.5f) {
    const ScrewShadowPlace place = PlaceScrewShadow(below, radius, r.elevation + lift, ppu, alpha);
    // The higher the head, the softer the edge of its shadow.
    const float soft = std::clamp(lift / 0.15f, 0.0f, 1.0f);
    if (soft > 0) {
      DrawLayer(renderer, DiscLayer(dot.id(), place.centre, place.outerRadius * 1.5f,
                                    WithAlpha(ScrewShadow, 0.2f * soft * alpha)));
    }
    DrawLayer(renderer,
              DiscLayer(disc.id(), place.centre, place.outerRadius, WithAlpha(place.outer, place.outer.a * (1 - soft))));
    DrawLayer(renderer, DiscLayer(disc.id(), place.centre, place.innerRadius, place.inner));
  }
  if (shape.body.texture) {
    DrawLayer(renderer, PictureLayer(shape, shape.body, m, {}, fade));
  } else {
    PaintBody(renderer, r, shape, m, r.color, r.wood, ppu);
  }
}

void WorldRenderer::Impl::DrawParticles(Renderer2D& renderer, const Camera& camera,
                                        const ParticleSystem& system) const {
  const float ppu = camera.PixelsPerUnit();
  for (const ParticleSystem::Particle& p : system.particles()) {
    const float radius = 0.5f * p.size * ppu;
    if (radius < 0.25f || p.color.a <= 0) continue;
    // The soft dot fades out to the texture's edge, so the whole texture spans the particle's size.
    const Vec2 centre = camera.WorldToScreenPoint(Vec3(p.position));
    DrawLayer(renderer, DiscLayer(dot.id(), centre, radius * DiscRadius / (DiscSide * 0.5f), p.color));
  }
}

WorldRenderer::WorldRenderer() : impl(std::make_unique<Impl>()) {}
WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::SetSortingLayers(std::vector<std::string> names) { impl->layers = std::move(names); }
const std::vector<std::string>& WorldRenderer::SortingLayers() const { return impl->layers; }
int WorldRenderer::SortingLayerIndex(const std::string& name) const { return impl->LayerIndex(name); }
const std::vector<const SpriteRenderer*>& WorldRenderer::LastDrawOrder() const { return impl->lastOrder; }
const WorldRenderer::PictureStats& WorldRenderer::Pictures() const { return impl->stats; }

bool WorldRenderer::Draw(Renderer2D& renderer) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  Draw(renderer, *camera);
  return true;
}

void WorldRenderer::Draw(Renderer2D& renderer, const Camera& camera) {
  Camera::SetScreenSize(renderer.TargetSize().AsVec2());
  impl->PrepareTextures(renderer);

  const Vec2 screen = renderer.TargetSize().AsVec2();
  const Color bg = camera.backgroundColor;
  renderer.FillVerticalGradient({0, 0}, screen, Shade(bg, 1.05f), Shade(bg, 0.84f));

  std::unordered_map<const GameObject*, int> sceneIndex;
  std::vector<const SpriteRenderer*> sprites;
  std::vector<const ParticleSystem*> systems;
  std::vector<MaskShape> masks;
  SceneManager::VisitObjects(
      [&](GameObject& go) {
        sceneIndex[&go] = static_cast<int>(sceneIndex.size());
        for (const SpriteRenderer* r : go.GetComponents<SpriteRenderer>()) {
          if (r->enabled() && r->sprite) sprites.push_back(r);
        }
        for (const ParticleSystem* system : go.GetComponents<ParticleSystem>()) {
          if (system->enabled() && !system->particles().empty()) systems.push_back(system);
        }
        for (const SpriteMask* mask : go.GetComponents<SpriteMask>()) {
          if (!mask->enabled()) continue;
          MaskShape shape{{},
                          impl->LayerIndex(mask->backSortingLayer),
                          mask->backSortingOrder,
                          impl->LayerIndex(mask->frontSortingLayer),
                          mask->frontSortingOrder,
                          !mask->isCustomRangeActive,
                          mask->GetComponentInParent<SortingGroup>()};
          Paths local;
          if (mask->sprite && !mask->sprite->physicsShapes.empty()) {
            local = mask->sprite->physicsShapes;
          } else {
            Path& circle = local.emplace_back();
            for (int i = 0; i < MaskSegments; ++i) {
              const float angle = 2.0f * math::Pi * static_cast<float>(i) / MaskSegments;
              circle.push_back({0.5f * std::cos(angle), 0.5f * std::sin(angle)});
            }
          }
          for (const Path& path : local) {
            Path& world = shape.world.emplace_back();
            for (Vec2 p : path) world.push_back(mask->transform()->TransformPoint(Vec3(p)).xy());
          }
          masks.push_back(std::move(shape));
        }
        return true;
      },
      false);

  std::vector<Item> items;
  items.reserve(sprites.size() + systems.size());
  auto add = [&](const Component& c, const SpriteRenderer* r, const ParticleSystem* system,
                 const std::string& layerName, int order) {
    const SortingGroup* group = c.GetComponentInParent<SortingGroup>();
    if (group && !group->enabled()) group = nullptr;
    const int layer = impl->LayerIndex(layerName), index = sceneIndex[c.gameObject()];
    if (group) {
      items.push_back({r, system, group,
                       {impl->LayerIndex(group->sortingLayerName), group->sortingOrder, sceneIndex[group->gameObject()],
                        layer, order, index}});
    } else {
      items.push_back({r, system, nullptr, {layer, order, index, layer, order, index}});
    }
  };
  for (const SpriteRenderer* r : sprites) add(*r, r, nullptr, r->sortingLayerName, r->sortingOrder);
  for (const ParticleSystem* s : systems) add(*s, nullptr, s, s->sortingLayerName, s->sortingOrder);
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

  for (auto& [key, shape] : impl->shapes) shape.seen = false;
  impl->lastOrder.clear();
  for (const Item& item : items) {
    if (item.particles) {
      impl->DrawParticles(renderer, camera, *item.particles);
      continue;
    }
    Shape& shape = impl->ShapeOf(*item.renderer, masks, item.group);
    impl->DrawSprite(renderer, camera, *item.renderer, shape);
    impl->lastOrder.push_back(item.renderer);
  }
  std::erase_if(impl->shapes, [](const auto& entry) { return !entry.second.seen; });
  impl->stats.kept = static_cast<int>(std::count_if(impl->shapes.begin(), impl->shapes.end(), [](const auto& entry) {
    return static_cast<bool>(entry.second.body.texture);
  }));
}

}  // namespace engine

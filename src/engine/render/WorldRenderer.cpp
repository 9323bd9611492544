#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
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

// Maps a sprite's local units to screen pixels.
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

// "PlateLayer7" is plate layer 7; any other name is not a plate layer (0).
int PlateLayerNumber(const std::string& name) {
  static const std::string prefix = "PlateLayer";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  int n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

unsigned HashString(const std::string& s, unsigned h) {
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// A sprite's outline at its drawn size about the pivot: its physics outline, or its rectangle.
Paths BaseOutline(const SpriteRenderer& r) {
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
    const float cosHalf = std::max(Vec2::Dot(miter, n0 == Vec2{} ? n1 : n0), 0.4f);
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

// What a renderer looks like in its own units, kept while the inputs stay the same.
struct Shape {
  const Sprite* sprite = nullptr;
  Vec2 size;
  bool flipX = false, flipY = false;
  geometry::IntPaths clip;
  Paths rings;
  std::vector<Vec2> triangles;  // three corners each
  geometry::Bounds bounds;      // of the outline before any cut
  Vec2 grainOffset;             // where the plate sits on the wood board, in board units
  float grainScale = 1;
  bool seen = false;
};

struct Item {
  const SpriteRenderer* renderer;
  const SortingGroup* group;
  std::tuple<int, int, int, int, int, int> key;
};

}  // namespace

struct WorldRenderer::Impl {
  std::vector<std::string> layers = DefaultSortingLayers();
  std::vector<const SpriteRenderer*> lastOrder;
  std::unordered_map<const SpriteRenderer*, Shape> shapes;
  Renderer2D* textureOwner = nullptr;
  Renderer2D::TextureId wood = 0;

  int LayerIndex(const std::string& name) const {
    const auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
  }

  const Shape& ShapeOf(const SpriteRenderer& r, const std::vector<MaskShape>& masks, const SortingGroup* group);
  void DrawItem(Renderer2D& renderer, const Camera& camera, const SpriteRenderer& r, const Shape& shape);
  void DrawWood(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint, int plateLayer, float ppu,
                float elevation);
  void DrawTable(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint, float ppu);
  void DrawPlain(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint);
  static void DrawMetal(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint, float ppu,
                        float elevation);
  static void DrawHole(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint);
};

const Shape& WorldRenderer::Impl::ShapeOf(const SpriteRenderer& r, const std::vector<MaskShape>& masks,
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
      shape.clip == clip) {
    return shape;
  }
  const Paths base = BaseOutline(r);
  shape.sprite = r.sprite;
  shape.size = size;
  shape.flipX = r.flipX;
  shape.flipY = r.flipY;
  shape.bounds = geometry::PathBounds(base);
  shape.rings = FromGrid(geometry::Difference(ToGrid(base), clip));
  shape.clip = std::move(clip);
  shape.triangles.clear();
  for (const geometry::Triangle& t : geometry::Triangulate(shape.rings)) {
    shape.triangles.insert(shape.triangles.end(), t.begin(), t.end());
  }
  const Vec2 extent = shape.bounds.Size();
  shape.grainScale = std::min({1.0f, WoodTexture::widthUnits / std::max(extent.x, 1e-3f),
                               WoodTexture::heightUnits / std::max(extent.y, 1e-3f)});
  const unsigned h = HashString(r.gameObject()->name() + r.sortingLayerName + std::to_string(r.sortingOrder) +
                                    std::to_string(r.transform()->GetSiblingIndex()),
                                2166136261u);
  const float fx = static_cast<float>(h & 0xffffu) / 65535.0f, fy = static_cast<float>(h >> 16) / 65535.0f;
  shape.grainOffset = {fx * (WoodTexture::widthUnits - extent.x * shape.grainScale),
                       fy * (WoodTexture::heightUnits - extent.y * shape.grainScale)};
  return shape;
}

void WorldRenderer::Impl::DrawItem(Renderer2D& renderer, const Camera& camera, const SpriteRenderer& r,
                                   const Shape& shape) {
  const Transform* t = r.transform();
  auto toScreen = [&](Vec2 local) { return camera.WorldToScreenPoint(t->TransformPoint(Vec3(local))); };
  const Vec2 origin = toScreen({0, 0});
  const Affine m{origin, toScreen({1, 0}) - origin, toScreen({0, 1}) - origin};
  const float ppu = camera.PixelsPerUnit();
  switch (r.material) {
    case SpriteMaterial::Wood:
      DrawWood(renderer, shape, m, r.color, PlateLayerNumber(r.sortingLayerName), ppu, r.elevation);
      break;
    case SpriteMaterial::Metal:
      DrawMetal(renderer, shape, m, r.color, ppu, r.elevation);
      break;
    case SpriteMaterial::Hole:
      DrawHole(renderer, shape, m, r.color);
      break;
    case SpriteMaterial::Table:
      DrawTable(renderer, shape, m, r.color, ppu);
      break;
    case SpriteMaterial::Plain:
      DrawPlain(renderer, shape, m, r.color);
      break;
  }
}

namespace {

std::vector<Path> ScreenRings(const Shape& shape, const Affine& m, Vec2 shift = {}) {
  std::vector<Path> out;
  for (const Path& ring : shape.rings) {
    Path& s = out.emplace_back();
    for (Vec2 p : ring) s.push_back(m.Apply(p) + shift);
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
    v.position = m.Apply(local) + v.position;
    indices.push_back(static_cast<int>(vertices.size()));
    vertices.push_back(v);
  }
  renderer.DrawTriangles(vertices, indices, texture);
}

}  // namespace

void WorldRenderer::Impl::DrawWood(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint,
                                   int plateLayer, float ppu, float elevation) {
  const float sign = m.Det() < 0 ? -1.0f : 1.0f;
  const int depth = std::max(plateLayer, 1);
  // Higher layers lift further off the table and read lighter.
  const float lift = ppu * (0.05f + 0.018f * static_cast<float>(depth) + elevation);
  const float soft = ppu * (0.03f + 0.008f * static_cast<float>(depth));
  const Vec2 shadowShift = Vec2{0.6f, 0.8f} * lift;
  const Color shadow{0.22f, 0.12f, 0.05f, 0.26f};
  FillTriangles(
      renderer, shape, m, [&](Vec2) { return Renderer2D::Vertex{shadowShift, shadow, {}}; }, 0);
  for (const Path& ring : ScreenRings(shape, m, shadowShift)) Band(renderer, ring, sign, 0, shadow, soft, WithAlpha(shadow, 0));

  const float lightness = std::min(0.7f + 0.035f * static_cast<float>(depth - 1), 1.0f);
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

  const Color edge = Shade(Multiply(tint, {0.62f, 0.5f, 0.4f}), lightness);
  for (const Path& ring : ScreenRings(shape, m)) {
    Band(renderer, ring, sign, 0, WithAlpha(edge, 0.85f), -3.0f, WithAlpha(edge, 0));
    Band(renderer, ring, sign, -1.2f, {1, 1, 1, 0.6f}, -2.8f, {1, 1, 1, 0}, true);
    Band(renderer, ring, sign, 0, WithAlpha(edge, 0.85f), 1.0f, WithAlpha(edge, 0));
  }
}

void WorldRenderer::Impl::DrawTable(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint, float ppu) {
  const float sign = m.Det() < 0 ? -1.0f : 1.0f;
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

void WorldRenderer::Impl::DrawPlain(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint) {
  FillTriangles(
      renderer, shape, m, [&](Vec2) { return Renderer2D::Vertex{{}, tint, {}}; }, 0);
  const float sign = m.Det() < 0 ? -1.0f : 1.0f;
  for (const Path& ring : ScreenRings(shape, m)) Band(renderer, ring, sign, 0, tint, 1.0f, WithAlpha(tint, 0));
}

namespace {

// The largest circle centred in the sprite's box, in screen pixels.
void InscribedCircle(const Shape& shape, const Affine& m, Vec2& centre, float& radius) {
  centre = m.Apply(shape.bounds.Center());
  const Vec2 size = shape.bounds.Size();
  radius = 0.5f * std::min(m.x.Length() * size.x, m.y.Length() * size.y);
}

}  // namespace

void WorldRenderer::Impl::DrawMetal(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint, float ppu,
                                    float elevation) {
  Vec2 c;
  float r = 0;
  InscribedCircle(shape, m, c, r);
  if (r <= 0.5f) return;
  const float lift = ppu * (0.03f + elevation);
  const Vec2 shadowShift = Vec2{0.6f, 0.8f} * lift;
  const float spread = 1.0f + std::min(elevation * 2.0f, 0.4f);
  renderer.FillCircle(c + shadowShift, r * (1.0f + 0.12f * spread), {0.15f, 0.08f, 0.03f, 0.12f});
  renderer.FillCircle(c + shadowShift, r * 1.02f, {0.15f, 0.08f, 0.03f, 0.28f / spread});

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

  // The slot turns with the screw; a light lower lip gives it depth.
  const Vec2 axis = m.x.Normalized();
  const float cs = std::cos(math::Pi / 4), sn = std::sin(math::Pi / 4);
  const Vec2 a{axis.x * cs - axis.y * sn, axis.x * sn + axis.y * cs};
  const Vec2 b{-a.y, a.x};
  const float half = inner * 0.55f, width = std::max(inner * 0.17f, 1.5f);
  const Color slot = Multiply(tint, {0.2f, 0.21f, 0.24f, 1});
  for (Vec2 dir : {a, b}) renderer.DrawLine(c - dir * half + Vec2{0, 1}, c + dir * half + Vec2{0, 1}, width, {1, 1, 1, 0.5f});
  for (Vec2 dir : {a, b}) renderer.DrawLine(c - dir * half, c + dir * half, width, slot);
}

void WorldRenderer::Impl::DrawHole(Renderer2D& renderer, const Shape& shape, const Affine& m, Color tint) {
  Vec2 c;
  float r = 0;
  InscribedCircle(shape, m, c, r);
  if (r <= 0.5f) return;
  renderer.FillCircle(c + Vec2{0, std::max(1.0f, r * 0.08f)}, r, {1, 0.97f, 0.9f, 0.55f});
  renderer.FillCircle(c, r, Multiply(tint, {0.2f, 0.13f, 0.08f, 1}));
  renderer.FillCircle(c + Vec2{0, r * 0.16f}, r * 0.78f, Multiply(tint, {0.3f, 0.2f, 0.13f, 1}));
  renderer.FillCircle(c + Vec2{0, r * 0.26f}, r * 0.5f, Multiply(tint, {0.34f, 0.23f, 0.15f, 1}));
}

WorldRenderer::WorldRenderer() : impl(std::make_unique<Impl>()) {}
WorldRenderer::~WorldRenderer() = default;

std::vector<std::string> WorldRenderer::DefaultSortingLayers() {
  std::vector<std::string> names{"Default", "Table"};
  for (int k = 1; k <= 10; ++k) names.push_back("PlateLayer" + std::to_string(k));
  names.push_back("Nail");
  names.push_back("UI");
  return names;
}

void WorldRenderer::SetSortingLayers(std::vector<std::string> names) { impl->layers = std::move(names); }
const std::vector<std::string>& WorldRenderer::SortingLayers() const { return impl->layers; }
int WorldRenderer::SortingLayerIndex(const std::string& name) const { return impl->LayerIndex(name); }
const std::vector<const SpriteRenderer*>& WorldRenderer::LastDrawOrder() const { return impl->lastOrder; }

bool WorldRenderer::Draw(Renderer2D& renderer) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  Draw(renderer, *camera);
  return true;
}

void WorldRenderer::Draw(Renderer2D& renderer, const Camera& camera) {
  Camera::SetScreenSize(renderer.TargetSize().AsVec2());
  if (impl->textureOwner != &renderer) {
    const std::vector<std::uint8_t> pixels = WoodTexture::Generate(WoodPixelsPerUnit);
    impl->wood = renderer.CreateTexture(static_cast<int>(WoodTexture::widthUnits * WoodPixelsPerUnit),
                                        static_cast<int>(WoodTexture::heightUnits * WoodPixelsPerUnit), pixels);
    impl->textureOwner = &renderer;
    impl->shapes.clear();
  }

  const Vec2 screen = renderer.TargetSize().AsVec2();
  const Color bg = camera.backgroundColor;
  renderer.FillVerticalGradient({0, 0}, screen, Shade(bg, 1.05f), Shade(bg, 0.84f));

  std::unordered_map<const GameObject*, int> sceneIndex;
  std::vector<const SpriteRenderer*> sprites;
  std::vector<MaskShape> masks;
  SceneManager::VisitObjects(
      [&](GameObject& go) {
        sceneIndex[&go] = static_cast<int>(sceneIndex.size());
        for (const SpriteRenderer* r : go.GetComponents<SpriteRenderer>()) {
          if (r->enabled() && r->sprite) sprites.push_back(r);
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
  items.reserve(sprites.size());
  for (const SpriteRenderer* r : sprites) {
    const SortingGroup* group = r->GetComponentInParent<SortingGroup>();
    if (group && !group->enabled()) group = nullptr;
    const int layer = impl->LayerIndex(r->sortingLayerName), index = sceneIndex[r->gameObject()];
    if (group) {
      items.push_back({r, group,
                       {impl->LayerIndex(group->sortingLayerName), group->sortingOrder, sceneIndex[group->gameObject()],
                        layer, r->sortingOrder, index}});
    } else {
      items.push_back({r, nullptr, {layer, r->sortingOrder, index, layer, r->sortingOrder, index}});
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

  for (auto& [key, shape] : impl->shapes) shape.seen = false;
  impl->lastOrder.clear();
  for (const Item& item : items) {
    const Shape& shape = impl->ShapeOf(*item.renderer, masks, item.group);
    impl->DrawItem(renderer, camera, *item.renderer, shape);
    impl->lastOrder.push_back(item.renderer);
  }
  std::erase_if(impl->shapes, [](const auto& entry) { return !entry.second.seen; });
}

}  // namespace engine

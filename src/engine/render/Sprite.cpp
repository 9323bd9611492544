/*
 * Works out where the points, collider outlines and nine patches of a sprite land when it is drawn
 * at a given size. Both axes go through the same one-dimensional mapping, which measures from the
 * low edge in world units, so pivot-relative points are shifted to that edge first and back
 * afterwards. The patches are cut at the same band edges that the mapping uses, which keeps a
 * sliced collider in line with a sliced drawing. The sprite's name decides whether its collider is
 * sliced or simply scaled.
 */
#include "engine/render/Sprite.h"

#include "engine/util/Assert.h"

namespace engine {
namespace {

// One axis of the slicing: the natural length, the two border widths (world units) and the drawn
// length. The shrink factor applies to both borders when they do not fit the drawn length.
struct SliceAxis {
  float natural, low, high, drawn, shrink;

  // Borders of 0.3 and 0.3 on a drawn length of 0.3 give shrink 0.5, so they take 0.15 each and
  // the middle vanishes. With a drawn length of zero or more, the division runs only when the
  // border sum is positive.
  SliceAxis(float natural_, float low_, float high_, float drawn_)
      : natural(natural_), low(low_), high(high_), drawn(drawn_),
        shrink(low_ + high_ > drawn_ ? drawn_ / (low_ + high_) : 1.0f) {}

  float DrawnLow() const { return low * shrink; }
  float DrawnHigh() const { return drawn - high * shrink; }

  // u is measured from the low edge.
  float Map(float u) const {
    // With natural 1, borders 0.2 and drawn 3, u = 0.1 stays 0.1, 0.9 becomes 2.9 and 0.5 becomes
    // 0.2 + 0.3 * 2.6 / 0.6 = 1.5.
    if (u <= low) return u * shrink;
    if (u >= natural - high) return drawn - (natural - u) * shrink;
    // Strictly inside the middle band, so its natural width is positive here.
    return DrawnLow() + (u - low) * (DrawnHigh() - DrawnLow()) / (natural - low - high);
  }
};

void CheckSliceable(const Sprite& sprite, Vec2 drawnSize) {
  PD_ASSERT(sprite.textureWidth > 0 && sprite.textureHeight > 0 && sprite.pixelsPerUnit > 0);
  PD_ASSERT(sprite.border.left >= 0 && sprite.border.right >= 0 && sprite.border.bottom >= 0 && sprite.border.top >= 0);
  PD_ASSERT(sprite.border.left + sprite.border.right <= static_cast<float>(sprite.textureWidth));
  PD_ASSERT(sprite.border.bottom + sprite.border.top <= static_cast<float>(sprite.textureHeight));
  PD_ASSERT(drawnSize.x >= 0 && drawnSize.y >= 0);
}

SliceAxis AxisX(const Sprite& sprite, Vec2 drawnSize) {
  return {sprite.NaturalSize().x, sprite.border.left / sprite.pixelsPerUnit,
          sprite.border.right / sprite.pixelsPerUnit, drawnSize.x};
}

// Bottom is the low border here, because y is measured upwards.
SliceAxis AxisY(const Sprite& sprite, Vec2 drawnSize) {
  return {sprite.NaturalSize().y, sprite.border.bottom / sprite.pixelsPerUnit,
          sprite.border.top / sprite.pixelsPerUnit, drawnSize.y};
}

}  // namespace

Vec2 Sprite::NaturalSize() const {
  PD_ASSERT(pixelsPerUnit > 0);
  return {static_cast<float>(textureWidth) / pixelsPerUnit, static_cast<float>(textureHeight) / pixelsPerUnit};
}

// A substring test, so the marker counts anywhere in the name.
bool Sprite::ScalesUniformly() const { return name.find(UniformScaleMarker) != std::string::npos; }

Vec2 SlicedPoint(const Sprite& sprite, Vec2 drawnSize, Vec2 point) {
  CheckSliceable(sprite, drawnSize);
  const Vec2 natural = sprite.NaturalSize();
  const SliceAxis x = AxisX(sprite, drawnSize);
  const SliceAxis y = AxisY(sprite, drawnSize);
  // The pivot stays at the same fraction of the drawn rectangle.
  return {x.Map(point.x + sprite.pivot.x * natural.x) - sprite.pivot.x * drawnSize.x,
          y.Map(point.y + sprite.pivot.y * natural.y) - sprite.pivot.y * drawnSize.y};
}

geometry::Paths SlicedPhysicsShape(const Sprite& sprite, Vec2 drawnSize) {
  geometry::Paths paths = sprite.physicsShapes;
  for (geometry::Path& path : paths) {
    for (Vec2& point : path) point = SlicedPoint(sprite, drawnSize, point);
  }
  return paths;
}

// The pivot is the origin of the outlines, so scaling leaves it in place. The texture size must be
// positive because the natural size is a divisor.
geometry::Paths ScaledPhysicsShape(const Sprite& sprite, Vec2 drawnSize) {
  PD_ASSERT(sprite.textureWidth > 0 && sprite.textureHeight > 0);
  const Vec2 natural = sprite.NaturalSize();
  const Vec2 factor{drawnSize.x / natural.x, drawnSize.y / natural.y};
  geometry::Paths paths = sprite.physicsShapes;
  for (geometry::Path& path : paths) {
    for (Vec2& point : path) point = Vec2::Scale(point, factor);
  }
  return paths;
}

geometry::Paths DrawnPhysicsShape(const Sprite& sprite, Vec2 drawnSize) {
  return sprite.ScalesUniformly() ? ScaledPhysicsShape(sprite, drawnSize) : SlicedPhysicsShape(sprite, drawnSize);
}

std::array<SliceRect, 9> SliceRects(const Sprite& sprite, Vec2 drawnSize) {
  CheckSliceable(sprite, drawnSize);
  const SliceAxis x = AxisX(sprite, drawnSize);
  const SliceAxis y = AxisY(sprite, drawnSize);
  // The bottom-left corner of the drawn rectangle, seen from the pivot.
  const Vec2 origin{-sprite.pivot.x * drawnSize.x, -sprite.pivot.y * drawnSize.y};
  // Neighbouring rectangles share these cuts, so no gap opens between them.
  const std::array<float, 4> xs{0, x.DrawnLow(), x.DrawnHigh(), drawnSize.x};
  const std::array<float, 4> ys{0, y.DrawnLow(), y.DrawnHigh(), drawnSize.y};
  std::array<SliceRect, 9> rects;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      rects[static_cast<size_t>(row * 3 + column)] = {origin + Vec2{xs[column], ys[row]},
                                                      origin + Vec2{xs[column + 1], ys[row + 1]}};
    }
  }
  return rects;
}

}  // namespace engine

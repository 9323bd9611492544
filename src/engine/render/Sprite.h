#pragma once
#include <array>
#include <string>

#include "engine/geometry/Path.h"
#include "engine/math/Vector.h"

namespace engine {

enum class DrawMode { Simple, Sliced, Tiled };

// Slice borders in texture pixels, measured inwards from each edge.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
};

// A sprite as far as layout and physics care: its texture's size, how many pixels make one world
// unit, where its origin sits and the outlines its collider is made from.
struct Sprite {
  std::string name;
  int textureWidth = 0;
  int textureHeight = 0;
  float pixelsPerUnit = 100;
  // The origin as a fraction of the texture, from the bottom left.
  Vec2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  // Outlines in world units about the pivot; outer ones counter-clockwise, holes clockwise.
  geometry::Paths physicsShapes;

  // The texture's size in world units.
  Vec2 NaturalSize() const;
  // Sprites whose name carries this marker stretch their collider uniformly instead of slicing it.
  static constexpr const char* UniformScaleMarker = "Shape_8";
  bool ScalesUniformly() const;
};

// An axis-aligned rectangle in the sprite's local units (the pivot at the origin).
struct SliceRect {
  Vec2 min, max;
};

// Where a point of the sprite (local units) lands when the sprite is drawn sliced at drawnSize: in the
// border bands it keeps its distance to the nearer edge, the middle band stretches, each axis on its
// own. A drawn size smaller than both borders together shrinks the borders in proportion.
Vec2 SlicedPoint(const Sprite& sprite, Vec2 drawnSize, Vec2 point);
geometry::Paths SlicedPhysicsShape(const Sprite& sprite, Vec2 drawnSize);
// Every point multiplied by drawnSize / NaturalSize(), per axis.
geometry::Paths ScaledPhysicsShape(const Sprite& sprite, Vec2 drawnSize);
// The collider outline of a sprite drawn at drawnSize: scaled for the uniform-scale marker, else sliced.
geometry::Paths DrawnPhysicsShape(const Sprite& sprite, Vec2 drawnSize);
// The nine destination rectangles of a sliced drawing, row by row from the bottom left (index
// row * 3 + column). Empty bands give zero-width rectangles.
std::array<SliceRect, 9> SliceRects(const Sprite& sprite, Vec2 drawnSize);

}  // namespace engine

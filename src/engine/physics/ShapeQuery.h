#pragma once
#include "engine/math/Vector.h"

class b2Fixture;

namespace engine {

// Exact gaps between Box2D shapes, measured without the polygon skin Box2D adds for its solver, so a
// query answers for the shape the collider describes.
class ShapeQuery {
 public:
  struct Gap {
    float distance = 0;  // 0 when the shapes overlap
    bool overlapped = false;
    Vec2 pointA, pointB;  // nearest points, on A and on B
  };

  static Gap Between(const b2Fixture& a, int childA, const b2Fixture& b, int childB);
  // From a fixture to a circle (radius 0 for a point).
  static Gap ToCircle(const b2Fixture& a, int childA, Vec2 center, float radius);
  // A circle moving from `origin` by `translation`: true and the first touch when it hits the
  // fixture; false when it misses or already overlaps at the start.
  static bool CastCircle(const b2Fixture& a, int childA, Vec2 origin, float radius, Vec2 translation,
                         float& fraction, Vec2& point, Vec2& normal);
};

}  // namespace engine

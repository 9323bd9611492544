#pragma once
#include <span>
#include <vector>

#include "engine/math/Vector.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Collider2D;

// Turns a collider's local shapes into physics fixtures on a body. Points are mapped into the body's
// space; shapes too small or too thin for the solver are dropped instead of being replaced by boxes.
class FixtureBuilder {
 public:
  static constexpr int MaxPolygonVertices = 8;
  // Pieces thinner than two slops make the solver jitter; collider code drops them before this.
  static constexpr float MinThickness = 0.01f;

  struct Material {
    float density = 1, friction = 0.4f, bounciness = 0;
    bool isTrigger = false;
  };
  // An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
  struct Space {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  };

  FixtureBuilder(b2Body& body, Collider2D& owner, const Space& space, const Material& material,
                 std::vector<b2Fixture*>& out);

  void AddCircle(Vec2 center, float radius);
  // A convex piece of up to MaxPolygonVertices points, either winding.
  void AddPolygon(std::span<const Vec2> points);
  // A two-sided segment.
  void AddEdge(Vec2 a, Vec2 b);

  Vec2 Map(Vec2 p) const { return {space_.a * p.x + space_.c * p.y + space_.tx, space_.b * p.x + space_.d * p.y + space_.ty}; }

 private:
  void Add(const b2Shape& shape);

  b2Body& body_;
  Collider2D& owner_;
  Space space_;
  Material material_;
  std::vector<b2Fixture*>& out_;
};

}  // namespace engine

/*
 * Measures gaps by wrapping each shape in a Box2D distance proxy that holds its core points and
 * the radius to count for it. Between and ToCircle build two proxies and hand them to Measure,
 * which runs b2Distance on the cores and takes the radii off itself. CastCircle gets a first hit
 * from b2ShapeCast, then refines it by calling ToCircle at successive positions along the sweep.
 * No state is kept between calls; fixtures are read at their bodies' current transforms.
 */
#include "engine/physics/ShapeQuery.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {

// The shape's core and the radius the collider really has: circles keep theirs, polygons and edges
// lose the skin.
void MakeProxy(const b2Shape& shape, int child, b2DistanceProxy& proxy) {
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& c = static_cast<const b2CircleShape&>(shape);
      proxy.Set(&c.m_p, 1, c.m_radius);
      return;
    }
    case b2Shape::e_polygon: {
      const auto& p = static_cast<const b2PolygonShape&>(shape);
      proxy.Set(p.m_vertices, p.m_count, 0);
      return;
    }
    default:
      // Edges: the proxy points into the shape, which outlives it.
      proxy.Set(&shape, child);
      proxy.m_radius = 0;
      return;
  }
}

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

// Cores 5 apart with radii 1 and 2 give a gap of 2, and the nearest points move 1 and 2 inwards
// from the cores to the surfaces.
ShapeQuery::Gap Measure(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                        const b2Transform& xb) {
  b2DistanceInput input;
  input.proxyA = a;
  input.proxyB = b;
  input.transformA = xa;
  input.transformB = xb;
  // The radii come off below, so b2Distance must not apply them as well.
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &input);
  ShapeQuery::Gap gap;
  const float rA = a.m_radius, rB = b.m_radius;
  const float core = out.distance;
  Vec2 pa = ToVec(out.pointA), pb = ToVec(out.pointB);
  // Touching or overlapping cores give no direction to move along, so the points then stay on the
  // cores and the division is skipped.
  if (core > b2_epsilon) {
    const Vec2 n = (pb - pa) / core;
    pa += n * rA;
    pb -= n * rB;
  }
  gap.distance = core - rA - rB;
  gap.pointA = pa;
  gap.pointB = pb;
  if (gap.distance <= 0) {
    gap.distance = 0;
    gap.overlapped = true;
  }
  return gap;
}

}  // namespace

ShapeQuery::Gap ShapeQuery::Between(const b2Fixture& a, int childA, const b2Fixture& b, int childB) {
  b2DistanceProxy pa, pb;
  MakeProxy(*a.GetShape(), childA, pa);
  MakeProxy(*b.GetShape(), childB, pb);
  return Measure(pa, a.GetBody()->GetTransform(), pb, b.GetBody()->GetTransform());
}

ShapeQuery::Gap ShapeQuery::ToCircle(const b2Fixture& a, int childA, Vec2 center, float radius) {
  b2DistanceProxy pa, pb;
  MakeProxy(*a.GetShape(), childA, pa);
  const b2Vec2 origin(0, 0);
  pb.Set(&origin, 1, radius);
  b2Transform xb;
  xb.Set(b2Vec2(center.x, center.y), 0);
  return Measure(pa, a.GetBody()->GetTransform(), pb, xb);
}

bool ShapeQuery::CastCircle(const b2Fixture& a, int childA, Vec2 origin, float radius, Vec2 translation,
                            float& fraction, Vec2& point, Vec2& normal) {
  b2ShapeCastInput input;
  MakeProxy(*a.GetShape(), childA, input.proxyA);
  const b2Vec2 center(0, 0);
  input.proxyB.Set(&center, 1, radius);
  input.transformA = a.GetBody()->GetTransform();
  input.transformB.Set(b2Vec2(origin.x, origin.y), 0);
  input.translationB = b2Vec2(translation.x, translation.y);
  b2ShapeCastOutput out;
  if (!b2ShapeCast(&out, &input)) return false;
  // Box2D stops short by its skin and slop; a few Newton steps on the exact gap close the rest. The
  // gap along the sweep is convex, so the steps never pass the touching point.
  float t = out.lambda;
  Gap gap = ToCircle(a, childA, origin + translation * t, radius);
  for (int i = 0; i < 4 && !gap.overlapped && gap.distance > 1e-6f; ++i) {
    const Vec2 at = origin + translation * t;
    // The normal points from the fixture to the circle's centre, and `closing` is how fast the gap
    // shrinks per unit of t. A translation of 10 straight at the surface with a gap of 0.05 left
    // moves t on by 0.005.
    const Vec2 n = (at - gap.pointA).Normalized();
    const float closing = -Vec2::Dot(translation, n);
    // A sweep running along the surface or away from it never closes the gap; dividing here would
    // give a huge or backward step.
    if (closing <= 1e-9f) break;
    t = std::min(1.0f, t + gap.distance / closing);
    gap = ToCircle(a, childA, origin + translation * t, radius);
  }
  const Vec2 at = origin + translation * t;
  fraction = t;
  point = gap.pointA;
  normal = (at - gap.pointA).Normalized();
  // The centre can end up on the nearest point itself, as with radius 0, which leaves no
  // direction; the cast's own normal stands in.
  if (normal == Vec2{}) normal = ToVec(out.normal);
  return true;
}

}  // namespace engine

/*
 * Maps a collider's local shapes into body space, filters out those too small for Box2D and
 * creates a fixture for each one left. The Add methods for circles, polygons and edges end in the
 * private Add, which applies the shared material and appends the fixture to the caller's list.
 */
#include "engine/physics/FixtureBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine {

// The header repeats these Box2D limits without including Box2D; the asserts stop the build if
// they drift apart.
static_assert(FixtureBuilder::MaxPolygonVertices == b2_maxPolygonVertices);
static_assert(FixtureBuilder::MinThickness >= 2 * b2_linearSlop);

FixtureBuilder::FixtureBuilder(b2Body& body, Collider2D& owner, const Space& space, const Material& material,
                               std::vector<b2Fixture*>& out)
    : body_(body), owner_(owner), space_(space), material_(material), out_(out) {}

void FixtureBuilder::Add(const b2Shape& shape) {
  b2FixtureDef def;
  // CreateFixture clones the shape, so the callers' stack objects may go out of scope afterwards.
  def.shape = &shape;
  def.density = material_.density;
  def.friction = material_.friction;
  def.restitution = material_.bounciness;
  def.isSensor = material_.isTrigger;
  // Lets code that holds only a fixture get back to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&owner_);
  out_.push_back(body_.CreateFixture(&def));
}

void FixtureBuilder::AddCircle(Vec2 center, float radius) {
  // A circle cannot become an ellipse, so the larger axis stretch is used: scales 2 and 3 turn
  // radius 0.5 into 1.5.
  const float scale = std::max(std::hypot(space_.a, space_.b), std::hypot(space_.c, space_.d));
  const float r = radius * scale;
  // Negated so that a NaN radius is dropped as well.
  if (!(r >= b2_linearSlop)) {
    Log::Debug("Collider on '" + owner_.name() + "': a circle too small for physics was left out");
    return;
  }
  b2CircleShape shape;
  const Vec2 c = Map(center);
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = r;
  Add(shape);
}

void FixtureBuilder::AddPolygon(std::span<const Vec2> points) {
  PD_ASSERT(points.size() <= static_cast<size_t>(MaxPolygonVertices));
  // Box2D welds close points itself and turns what is left of a degenerate piece into a box; weld
  // here and drop the piece instead.
  b2Vec2 pts[b2_maxPolygonVertices];
  int n = 0;
  for (const Vec2 p : points) {
    const Vec2 m = Map(p);
    const b2Vec2 v(m.x, m.y);
    bool close = false;
    for (int i = 0; i < n && !close; ++i) close = b2DistanceSquared(v, pts[i]) < b2_linearSlop * b2_linearSlop;
    if (!close) pts[n++] = v;
  }
  // For each edge, finds how far the farthest vertex lies from its line; the smallest of these is
  // the thickness. A 4 by 0.008 box gives 0.008 along its long edges and is dropped. Fewer than
  // three welded points start at 0 and are dropped too.
  float width = n >= 3 ? INFINITY : 0;
  for (int i = 0; i < n; ++i) {
    const b2Vec2 a = pts[i], b = pts[(i + 1) % n];
    const b2Vec2 e = b - a;
    const float len = e.Length();
    float far = 0;
    for (int k = 0; k < n; ++k) far = std::max(far, std::fabs(b2Cross(e, pts[k] - a)) / len);
    width = std::min(width, far);
  }
  if (width < MinThickness) {
    Log::Debug("Collider on '" + owner_.name() + "': a sliver too thin for physics was left out");
    return;
  }
  b2PolygonShape shape;
  shape.Set(pts, n);
  Add(shape);
}

void FixtureBuilder::AddEdge(Vec2 a, Vec2 b) {
  const Vec2 ma = Map(a), mb = Map(b);
  if (Vec2::Distance(ma, mb) < b2_linearSlop) return;
  b2EdgeShape shape;
  shape.SetTwoSided(b2Vec2(ma.x, ma.y), b2Vec2(mb.x, mb.y));
  Add(shape);
}

}  // namespace engine

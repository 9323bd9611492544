/*
 * Keeps a collider's Box2D fixtures in step with its object. Enabling registers it and calls
 * Rebuild, which finds a body, works out the map from local to body space and lets the subclass
 * add shapes through a FixtureBuilder. SyncToFixtures later compares the stored placement, body
 * and layer with the present ones and does the smallest update that suffices. Fixtures hang on a
 * Rigidbody2D's body or on a static body the collider owns, and ownBody_ tells which. Fixtures
 * must not be made or destroyed while the world is stepping.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeQuery.h"
#include "engine/util/Assert.h"

namespace engine {
namespace {

// Child shapes read from a dynamic body's transform wobble in the last bits as it turns; only a real
// change of the local shape makes new fixtures.
constexpr float SpaceTolerance = 1e-4f;

bool Near(const FixtureBuilder::Space& x, const FixtureBuilder::Space& y) {
  return std::fabs(x.a - y.a) <= SpaceTolerance && std::fabs(x.b - y.b) <= SpaceTolerance &&
         std::fabs(x.c - y.c) <= SpaceTolerance && std::fabs(x.d - y.d) <= SpaceTolerance &&
         std::fabs(x.tx - y.tx) <= SpaceTolerance && std::fabs(x.ty - y.ty) <= SpaceTolerance;
}

Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

// Fixtures carry a pointer to their collider, so one destroyed while still registered has to
// withdraw them first.
Collider2D::~Collider2D() {
  if (registered_) OnDisable();
}

void Collider2D::OnEnable() {
  // Set before Rebuild, which makes no fixtures for an unregistered collider.
  registered_ = true;
  PhysicsWorld::Add(*this);
  Rebuild();
}

void Collider2D::OnDisable() {
  DestroyFixtures();
  registered_ = false;
  PhysicsWorld::Remove(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  density_ = density;
  for (b2Fixture* f : fixtures_) f->SetDensity(density);
  // Box2D does not recompute a body's mass when a fixture's density changes, so it is asked to. A
  // collider on its own static body has no mass to update.
  if (rigidbody_ && rigidbody_->body_) rigidbody_->body_->ResetMassData();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  // Box2D mixes friction when it creates a contact, so contacts that already exist keep their old
  // value.
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::ShapeChanged() {
  // While disabled, only the property is stored; the next OnEnable builds with it.
  if (registered_) Rebuild();
}

// Starts at the collider's own object and climbs, so the nearest body wins. A rigidbody that is
// unregistered or has no Box2D body is passed over and the search continues upward.
Rigidbody2D* Collider2D::FindRigidbody() const {
  for (GameObject* go = gameObject(); go; go = go->parent()) {
    for (const auto& component : go->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
      if (rb && rb->registered_ && rb->body_) return rb;
    }
  }
  return nullptr;
}

// Sends the local origin and both unit axes through the transform, so scale, rotation and any
// shear from parents show up in ex and ey. The result is then expressed relative to the
// rigidbody's pose, or to the collider's own pose when there is none.
Collider2D::Placement Collider2D::Place(const Rigidbody2D* body) const {
  const Transform* t = transform();
  const Vec2 o = t->TransformPoint({0, 0, 0}).xy();
  const Vec2 ex = t->TransformPoint({1, 0, 0}).xy() - o;
  const Vec2 ey = t->TransformPoint({0, 1, 0}).xy() - o;
  Placement p;
  if (body) {
    p.position = body->transform()->position().xy();
    p.degrees = body->transform()->rotation();
  } else {
    p.position = o;
    p.degrees = t->rotation();
  }
  // The collider's world map seen from the body's pose: rotate back by the body's angle.
  const double r = static_cast<double>(p.degrees) * math::Deg2Rad;
  const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  const Vec2 d = o - p.position;
  // The first two pairs are the images of the x and y axes, the last is the offset. For a body at
  // (2, 0) turned 90 degrees and a collider origin at (2, 3), d is (0, 3), c is 0 and s is 1, so
  // the offset becomes (3, 0).
  p.space = {c * ex.x + s * ex.y, -s * ex.x + c * ex.y, c * ey.x + s * ey.y, -s * ey.x + c * ey.y,
             c * d.x + s * d.y, -s * d.x + c * d.y};
  return p;
}

void Collider2D::Rebuild() {
  PD_ASSERT(!PhysicsWorld::IsStepping());
  DestroyFixtures();
  if (!registered_) return;
  b2World& world = PhysicsWorld::World();
  Rigidbody2D* rb = FindRigidbody();
  placement_ = Place(rb);
  b2Body* body = nullptr;
  if (rb) {
    body = rb->body_;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(placement_.position.x, placement_.position.y);
    def.angle = placement_.degrees * math::Deg2Rad;
    ownBody_ = body = world.CreateBody(&def);
  }
  rigidbody_ = rb;
  layer_ = gameObject()->layer();
  FixtureBuilder builder(*body, *this, placement_.space, {density_, friction_, bounciness_, isTrigger_}, fixtures_);
  BuildShapes(builder);
  // Set even if the builder dropped every shape as too small; otherwise each sync would rebuild
  // again.
  built_ = true;
  // A dynamic body is woken itself. A static or kinematic one does not react to contacts, so its
  // surroundings are woken instead.
  if (body->GetType() == b2_dynamicBody) {
    body->SetAwake(true);
  } else {
    PhysicsWorld::WakeAround(*body);
  }
}

void Collider2D::DestroyFixtures() {
  PD_ASSERT(!PhysicsWorld::IsStepping());
  // Without a world its bodies and fixtures are gone too, so the pointers below are just
  // forgotten.
  if (PhysicsWorld::HasWorld()) {
    b2Body* body = ownBody_ ? ownBody_ : (rigidbody_ ? rigidbody_->body_ : nullptr);
    if (body) {
      // Whatever rested on these shapes must notice they are gone.
      PhysicsWorld::WakeTouching(*body);
      // Destroying an owned body takes its fixtures along. A rigidbody's body is shared with other
      // colliders, so only this collider's fixtures are removed.
      if (ownBody_) {
        PhysicsWorld::World().DestroyBody(ownBody_);
      } else {
        for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
      }
    }
  }
  fixtures_.clear();
  ownBody_ = nullptr;
  rigidbody_ = nullptr;
  built_ = false;
}

void Collider2D::SyncToFixtures(bool refilter) {
  if (!registered_) return;
  Rigidbody2D* rb = FindRigidbody();
  // A new or vanished rigidbody means the fixtures sit on the wrong body, and Box2D cannot move a
  // fixture between bodies.
  if (!built_ || rb != rigidbody_) {
    Rebuild();
    return;
  }
  const Placement now = Place(rb);
  if (!Near(now.space, placement_.space)) {
    Rebuild();
    return;
  }
  // The space map is relative to the pose, so moving or turning a static collider leaves it
  // unchanged and shifting the body is enough. Neighbours are woken on both sides of the move:
  // first those touching the old place, then those around the new one.
  if (ownBody_ && (now.position != placement_.position || now.degrees != placement_.degrees)) {
    PhysicsWorld::WakeTouching(*ownBody_);
    ownBody_->SetTransform(b2Vec2(now.position.x, now.position.y), now.degrees * math::Deg2Rad);
    placement_.position = now.position;
    placement_.degrees = now.degrees;
    PhysicsWorld::WakeAround(*ownBody_);
  }
  if (refilter || layer_ != gameObject()->layer()) Refilter();
}

void Collider2D::Refilter() {
  // Recorded before the early return, so a collider without fixtures does not look changed at the
  // next sync.
  layer_ = gameObject()->layer();
  if (fixtures_.empty()) return;
  b2Body* body = fixtures_.front()->GetBody();
  PhysicsWorld::WakeTouching(*body);
  for (b2Fixture* f : fixtures_) f->Refilter();
  if (body->GetType() == b2_dynamicBody) {
    body->SetAwake(true);
  } else {
    PhysicsWorld::WakeAround(*body);
  }
}

// Measures the shapes at the body's current pose without syncing first. A circle adds two opposite
// corners of its square: centre (3, 1) with radius 0.5 gives (2.5, 0.5) to (3.5, 1.5).
Bounds2D Collider2D::bounds() const {
  if (fixtures_.empty()) {
    const Vec2 p = transform()->position().xy();
    return {p, p};
  }
  bool first = true;
  Bounds2D box;
  auto add = [&](Vec2 p) {
    // The first point replaces the default box, which would otherwise drag the origin into the
    // result.
    if (first) {
      box = {p, p};
      first = false;
    } else {
      box.Encapsulate(p);
    }
  };
  for (const b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* shape = f->GetShape();
    switch (shape->GetType()) {
      case b2Shape::e_circle: {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        const Vec2 center = V(b2Mul(xf, c->m_p));
        add(center - Vec2{c->m_radius, c->m_radius});
        add(center + Vec2{c->m_radius, c->m_radius});
        break;
      }
      case b2Shape::e_polygon: {
        const auto* p = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < p->m_count; ++i) add(V(b2Mul(xf, p->m_vertices[i])));
        break;
      }
      case b2Shape::e_edge: {
        const auto* e = static_cast<const b2EdgeShape*>(shape);
        add(V(b2Mul(xf, e->m_vertex1)));
        add(V(b2Mul(xf, e->m_vertex2)));
        break;
      }
      default: break;
    }
  }
  return box;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  for (const b2Fixture* f : fixtures_) {
    if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
  }
  return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
  if (fixtures_.empty() || OverlapPoint(point)) return point;
  float best = INFINITY;
  Vec2 nearest = point;
  for (const b2Fixture* f : fixtures_) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      // Radius 0 reduces the circle to the point itself.
      const ShapeQuery::Gap gap = ShapeQuery::ToCircle(*f, i, point, 0);
      if (gap.distance < best) {
        best = gap.distance;
        nearest = gap.pointA;
      }
    }
  }
  return nearest;
}

// Tries each pair of shape children and keeps the smallest gap. If either side has no fixtures the
// result stays invalid.
ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
  ColliderDistance2D result;
  if (fixtures_.empty() || other.fixtures_.empty()) return result;
  result.isValid = true;
  result.distance = INFINITY;
  for (const b2Fixture* fa : fixtures_) {
    for (int ia = 0; ia < fa->GetShape()->GetChildCount(); ++ia) {
      for (const b2Fixture* fb : other.fixtures_) {
        for (int ib = 0; ib < fb->GetShape()->GetChildCount(); ++ib) {
          const ShapeQuery::Gap gap = ShapeQuery::Between(*fa, ia, *fb, ib);
          // On a tie the pair found first is kept.
          if (gap.distance >= result.distance) continue;
          result.distance = gap.distance;
          result.isOverlapped = gap.overlapped;
          result.pointA = gap.pointA;
          result.pointB = gap.pointB;
        }
      }
    }
  }
  result.normal = result.isOverlapped ? Vec2{} : (result.pointB - result.pointA).Normalized();
  return result;
}

bool Collider2D::Overlaps(const Collider2D& other) const { return Distance(other).isOverlapped; }

}  // namespace engine

/*
 * Offers the public physics calls: settings, stepping, and overlap, ray and circle-cast queries. A
 * query first syncs colliders if that is enabled, then collects fixtures from Box2D's tree,
 * filters them by layer mask and trigger setting, and writes results into the caller's buffer.
 * Overlap queries stop when the buffer is full, whereas casts gather their hits first and sort
 * them by distance in Finish. Settings live here rather than in the world, so they can be set
 * before one exists.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQuery.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

struct Settings {
  Vec2 gravity{0, -9.81f};
  bool autoSimulation = true;
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = true;
};

// Built on first use, so the order in which files initialise their globals does not matter.
Settings& S() {
  static Settings settings;
  return settings;
}

// Rays longer than this are cut; the tree query needs a finite segment.
constexpr float MaxCastDistance = 1e6f;

// Lets a query see moves made by code since the last step. Syncing may rebuild fixtures, which is
// forbidden while the world is stepping.
void PrepareQuery() {
  if (S().autoSyncTransforms && !PhysicsWorld::IsStepping()) PhysicsWorld::Sync();
}

Collider2D* Accept(const b2Fixture& f, LayerMask mask) {
  Collider2D* c = PhysicsWorld::ColliderOf(f);
  if (!c) return nullptr;
  // Each layer owns the bit at its index: layer 3 is accepted when the mask contains 8.
  if ((mask & (LayerMask{1} << c->gameObject()->layer())) == 0) return nullptr;
  if (c->isTrigger() && !S().queriesHitTriggers) return nullptr;
  return c;
}

// Calls `visit(fixture, child, collider)` for every accepted fixture child whose box touches `box`.
template <class Visit>
void QueryBox(b2AABB box, LayerMask mask, const Visit& visit) {
  struct Callback final : b2QueryCallback {
    const Visit* visit;
    LayerMask mask;
    b2AABB box;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = Accept(*f, mask);
      if (!c) return true;
      // Box2D reports the fixture but not which child matched, so each child's box is tested again
      // here. Returning false ends the whole query.
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        if (!b2TestOverlap(f->GetAABB(i), box)) continue;
        if (!(*visit)(*f, i, c)) return false;
      }
      return true;
    }
  } callback;
  callback.visit = &visit;
  callback.mask = mask;
  callback.box = box;
  PhysicsWorld::World().QueryAABB(&callback, box);
}

b2AABB BoxAround(Vec2 center, float radius) {
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.y - radius);
  box.upperBound.Set(center.x + radius, center.y + radius);
  return box;
}

bool Contains(std::span<Collider2D*> list, int count, const Collider2D* c) {
  // Looks only at the filled part; later entries are still whatever the caller left there.
  return std::find(list.begin(), list.begin() + count, c) != list.begin() + count;
}

// Nearest first, one hit per collider, cut to the buffer.
int Finish(std::vector<RaycastHit2D>& all, std::span<RaycastHit2D> out) {
  std::stable_sort(all.begin(), all.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  int n = 0;
  for (const RaycastHit2D& hit : all) {
    if (n >= static_cast<int>(out.size())) break;
    const auto end = out.begin() + n;
    // The list is sorted, so the first hit of a collider is its nearest. Hits A 0.2, A 0.3 and B
    // 0.5 with room for two give A 0.2 and B 0.5.
    if (std::find_if(out.begin(), end, [&](const RaycastHit2D& h) { return h.collider == hit.collider; }) != end) continue;
    out[static_cast<size_t>(n++)] = hit;
  }
  return n;
}

}  // namespace

Vec2 Physics2D::gravity() { return S().gravity; }

void Physics2D::SetGravity(Vec2 gravity) {
  S().gravity = gravity;
  // A live world holds its own copy of gravity, so it has to be told as well.
  if (PhysicsWorld::HasWorld()) PhysicsWorld::World().SetGravity(b2Vec2(gravity.x, gravity.y));
}

bool Physics2D::autoSimulation() { return S().autoSimulation; }
void Physics2D::SetAutoSimulation(bool on) { S().autoSimulation = on; }
bool Physics2D::queriesHitTriggers() { return S().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { S().queriesHitTriggers = on; }
bool Physics2D::autoSyncTransforms() { return S().autoSyncTransforms; }
void Physics2D::SetAutoSyncTransforms(bool on) { S().autoSyncTransforms = on; }

void Physics2D::Simulate(float dt) {
  if (PhysicsWorld::IsSimulating()) {
    Log::Error("Physics2D::Simulate was called during a physics step; the call is ignored");
    return;
  }
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  PhysicsWorld::Step(dt);
}

void Physics2D::SyncTransforms() {
  if (PhysicsWorld::IsStepping()) return;
  PhysicsWorld::Sync();
}

void Physics2D::Install() {
  FrameLoop::SetPhysicsStep([] {
    // The setting is read each time the step runs, so switching it takes effect without installing
    // again.
    if (S().autoSimulation) Simulate(Time::FixedDeltaTime());
  });
}

void Physics2D::Reset() {
  PhysicsWorld::Destroy();
  S() = Settings{};
  PhysicsLayers::Reset();
}

// Returns how many colliders were written, counting one with several touching shapes once. When
// more overlap than fit, the tree's order decides which are reported, not their distance.
int Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Collider2D*> results) {
  if (results.empty()) return 0;
  PrepareQuery();
  int n = 0;
  QueryBox(BoxAround(center, radius), mask, [&](const b2Fixture& f, int child, Collider2D* c) {
    // Returning true here skips this shape but keeps the query going.
    if (Contains(results, n, c) || !ShapeQuery::ToCircle(f, child, center, radius).overlapped) return true;
    results[static_cast<size_t>(n++)] = c;
    return n < static_cast<int>(results.size());
  });
  return n;
}

int Physics2D::OverlapPoint(Vec2 point, LayerMask mask, std::span<Collider2D*> results) {
  if (results.empty()) return 0;
  PrepareQuery();
  int n = 0;
  QueryBox(BoxAround(point, 0), mask, [&](const b2Fixture& f, int, Collider2D* c) {
    if (Contains(results, n, c) || !f.TestPoint(b2Vec2(point.x, point.y))) return true;
    results[static_cast<size_t>(n++)] = c;
    return n < static_cast<int>(results.size());
  });
  return n;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
  // A buffer of one ends the query at the first match, so among stacked colliders the choice is
  // arbitrary.
  Collider2D* found[1] = {nullptr};
  return OverlapPoint(point, mask, found) > 0 ? found[0] : nullptr;
}

int Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                          std::span<RaycastHit2D> results) {
  if (results.empty()) return 0;
  PrepareQuery();
  const Vec2 dir = direction.Normalized();
  // Without a usable direction the sweep has length 0, and only colliders already overlapping the
  // start are found.
  const float length = dir == Vec2{} ? 0 : std::clamp(distance, 0.0f, MaxCastDistance);
  const Vec2 translation = dir * length;
  b2AABB box = BoxAround(origin, radius);
  // Covers the start and end circles and so the whole sweep: radius 1 moving from (0, 0) to (5, 0)
  // searches (-1, -1) to (6, 1).
  box.Combine(BoxAround(origin + translation, radius));
  std::vector<RaycastHit2D> all;
  QueryBox(box, mask, [&](const b2Fixture& f, int child, Collider2D* c) {
    RaycastHit2D hit;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    const ShapeQuery::Gap start = ShapeQuery::ToCircle(f, child, origin, radius);
    // An overlap at the start is handled before the cast; fraction and distance keep their default
    // values.
    if (start.overlapped) {
      hit.point = start.pointA;
      const Vec2 away = origin - start.pointA;
      // If the nearest point coincides with the circle's centre there is no direction away from
      // it, so the normal faces back along the cast.
      hit.normal = away.SqrLength() > 1e-12f ? away.Normalized() : -dir;
      all.push_back(hit);
    } else if (length > 0 && ShapeQuery::CastCircle(f, child, origin, radius, translation, hit.fraction, hit.point, hit.normal)) {
      hit.distance = hit.fraction * length;
      all.push_back(hit);
    }
    // Goes on even when the buffer could be full, because the tree does not deliver hits in order
    // of distance.
    return true;
  });
  return Finish(all, results);
}

// A zero direction or a length that is not positive finds nothing, unlike CircleCast. Box2D's ray
// test also gives no hit for a circle or polygon that contains the origin.
int Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::span<RaycastHit2D> hits) {
  const Vec2 dir = direction.Normalized();
  const float length = std::clamp(distance, 0.0f, MaxCastDistance);
  if (hits.empty() || dir == Vec2{} || !(length > 0)) return 0;
  PrepareQuery();
  struct Callback final : b2RayCastCallback {
    LayerMask mask;
    float length;
    std::vector<RaycastHit2D> all;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = Accept(*f, mask);
      // Tells Box2D to ignore this fixture and continue with the ray unshortened.
      if (!c) return -1;
      RaycastHit2D hit;
      hit.collider = c;
      hit.rigidbody = c->attachedRigidbody();
      hit.point = {point.x, point.y};
      hit.normal = {normal.x, normal.y};
      hit.fraction = fraction;
      // Box2D reports hits as a fraction of the segment: 0.25 on a ray of length 20 is a distance
      // of 5.
      hit.distance = fraction * length;
      all.push_back(hit);
      return 1;  // keep going: every hit, sorted afterwards
    }
  } callback;
  callback.mask = mask;
  callback.length = length;
  const Vec2 end = origin + dir * length;
  PhysicsWorld::World().RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  return Finish(callback.all, hits);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  RaycastHit2D hit[1];
  // The other overload sorts its hits before cutting them to the buffer, so a single slot receives
  // the nearest one.
  return Raycast(origin, direction, distance, mask, hit) > 0 ? hit[0] : RaycastHit2D{};
}

}  // namespace engine

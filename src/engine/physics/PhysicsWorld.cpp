/*
 * Runs a physics step around one shared state: transforms go into Box2D, the world steps, poses
 * come back, and only then do contact messages go out. During the step the listener just counts
 * touching fixtures per collider pair and queues events, because the world is locked and receivers
 * may want to create or destroy bodies. Events and pairs hold handles, so anything destroyed
 * before delivery reads as null. The body and collider lists hold raw pointers, so a component
 * must be removed before it dies.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/util/Assert.h"

namespace engine {
namespace {

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// One message for one side of a contact. Targets are fixed when the contact changes, so an exit still
// reaches the objects after the collider that caused it is gone.
struct Event {
  EventKind kind = EventKind::TriggerEnter;
  Handle<Collider2D> self, other;
  Handle<Rigidbody2D> selfBody, otherBody;
  // The collider's object, then its body's object if that is a different one; otherwise the second
  // handle stays null and is skipped.
  std::array<Handle<GameObject>, 2> targets;
  Vec2 relativeVelocity;
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};
};

// Touching fixture pairs per collider pair: a polygon collider is many fixtures, a message is per
// collider.
struct Pair {
  Handle<Collider2D> a, b;
  int touching = 0;
  bool trigger = false;
};
using PairKey = std::pair<const Collider2D*, const Collider2D*>;

// Orders the two addresses so that (a, b) and (b, a) find the same entry, whichever fixture Box2D
// lists first.
PairKey KeyOf(const Collider2D* a, const Collider2D* b) { return std::less<>{}(a, b) ? PairKey{a, b} : PairKey{b, a}; }

class ContactListener final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
};

class ContactFilter final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return PhysicsWorld::ShouldCollide(*a, *b); }
};

struct WorldState {
  std::unique_ptr<b2World> world;
  ContactListener listener;
  ContactFilter filter;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::map<PairKey, Pair> pairs;
  std::vector<Event> events;
  uint64_t layerRevision = 0;
  bool stepping = false;
  bool simulating = false;
};

WorldState& S() {
  static WorldState state;
  return state;
}

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

Event SideOf(EventKind kind, Collider2D* self, Collider2D* other) {
  Event e;
  e.kind = kind;
  e.self = self;
  e.other = other;
  e.selfBody = self->attachedRigidbody();
  e.otherBody = other->attachedRigidbody();
  e.targets[0] = self->gameObject();
  if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject()) {
    e.targets[1] = rb->gameObject();
  }
  return e;
}

void ContactListener::BeginContact(b2Contact* contact) {
  Collider2D* ca = PhysicsWorld::ColliderOf(*contact->GetFixtureA());
  Collider2D* cb = PhysicsWorld::ColliderOf(*contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  Pair& pair = S().pairs[KeyOf(ca, cb)];
  // Only the first fixture pair to touch sends an enter. A collider of two pieces landing on a box
  // counts 0 to 1 with a message, then 1 to 2 without one; on leaving, only the drop from 1 to 0
  // ends the pair.
  if (pair.touching++ > 0) return;
  pair.a = ca;
  pair.b = cb;
  // Stored with the pair, so the stay and exit messages follow the kind the contact began with.
  pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  if (pair.trigger) {
    S().events.push_back(SideOf(EventKind::TriggerEnter, ca, cb));
    S().events.push_back(SideOf(EventKind::TriggerEnter, cb, ca));
    return;
  }
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  const int count = std::min(contact->GetManifold()->pointCount, 2);
  const Vec2 normal = ToVec(manifold.normal);  // from A toward B
  const Vec2 va = ToVec(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
  const Vec2 vb = ToVec(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
  Event ea = SideOf(EventKind::CollisionEnter, ca, cb);
  Event eb = SideOf(EventKind::CollisionEnter, cb, ca);
  // Each side sees its own velocity minus the other's. If A falls at (0, -5) onto a resting B, A's
  // event holds (0, -5) and B's holds (0, 5).
  ea.relativeVelocity = va - vb;
  eb.relativeVelocity = vb - va;
  ea.contactCount = eb.contactCount = count;
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<size_t>(i);
    const Vec2 p = ToVec(manifold.points[k]);
    // Each receiver gets the normal that points from the other collider toward itself, hence the
    // flipped sign for A.
    ea.contacts[k] = {p, -normal, manifold.separations[k]};
    eb.contacts[k] = {p, normal, manifold.separations[k]};
  }
  S().events.push_back(ea);
  S().events.push_back(eb);
}

void ContactListener::EndContact(b2Contact* contact) {
  Collider2D* ca = PhysicsWorld::ColliderOf(*contact->GetFixtureA());
  Collider2D* cb = PhysicsWorld::ColliderOf(*contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  const auto it = S().pairs.find(KeyOf(ca, cb));
  if (it == S().pairs.end() || --it->second.touching > 0) return;
  const bool trigger = it->second.trigger;
  S().pairs.erase(it);
  // Solid pairs are dropped without a message, as there is no event kind for the end of a
  // collision.
  if (!trigger) return;
  S().events.push_back(SideOf(EventKind::TriggerExit, ca, cb));
  S().events.push_back(SideOf(EventKind::TriggerExit, cb, ca));
}

void Deliver(const Event& e) {
  for (const auto& target : e.targets) {
    GameObject* go = target.Get();
    if (!go) continue;
    // Read again for every target: the previous receiver may have destroyed either collider. Only an
    // exit outlives a collider; the survivor learns of it with a null `other`.
    Collider2D* self = e.self.Get();
    Collider2D* other = e.other.Get();
    // Returns rather than skipping this target: a destroyed collider does not come back for the
    // second one.
    if (e.kind != EventKind::TriggerExit && (!self || !other)) return;
    switch (e.kind) {
      case EventKind::TriggerEnter: Lifecycle::SendTriggerEnter2D(*go, other); break;
      case EventKind::TriggerStay: Lifecycle::SendTriggerStay2D(*go, other); break;
      case EventKind::TriggerExit: Lifecycle::SendTriggerExit2D(*go, other); break;
      case EventKind::CollisionEnter: {
        Collision2D collision;
        collision.collider = other;
        collision.rigidbody = e.otherBody.Get();
        collision.ownCollider = self;
        collision.ownRigidbody = e.selfBody.Get();
        collision.relativeVelocity = e.relativeVelocity;
        collision.contactCount = e.contactCount;
        collision.contacts = e.contacts;
        Lifecycle::SendCollisionEnter2D(*go, collision);
        break;
      }
    }
  }
}

void DeliverQueued() {
  // A receiver may destroy colliders, which queues their exits; a few rounds deliver those too.
  for (int round = 0; round < 16 && !S().events.empty(); ++round) {
    // Taken out of the shared list first, because receivers can queue new events while this loop
    // runs and a growing vector would invalidate it. Whatever is left after the last round stays
    // queued for the next delivery.
    auto list = std::move(S().events);
    S().events.clear();
    for (const Event& e : list) Deliver(e);
  }
}

// Enters and exits go first, so a trigger pair that began in this step gets its enter and then a
// stay in the same dispatch. The stays are all queued before any is delivered, since a receiver
// that destroys a collider can erase entries from the map being walked.
void Dispatch() {
  DeliverQueued();
  for (const auto& [key, pair] : S().pairs) {
    Collider2D* a = pair.a.Get();
    Collider2D* b = pair.b.Get();
    if (!pair.trigger || !a || !b) continue;
    S().events.push_back(SideOf(EventKind::TriggerStay, a, b));
    S().events.push_back(SideOf(EventKind::TriggerStay, b, a));
  }
  DeliverQueued();
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

b2World& PhysicsWorld::World() {
  auto& s = S();
  if (!s.world) {
    const Vec2 g = Physics2D::gravity();
    s.world = std::make_unique<b2World>(b2Vec2(g.x, g.y));
    s.world->SetContactListener(&s.listener);
    s.world->SetContactFilter(&s.filter);
    // New fixtures are filtered by the current matrix anyway, so the first sync has no change to
    // apply.
    s.layerRevision = PhysicsLayers::Revision();
  }
  return *s.world;
}

bool PhysicsWorld::HasWorld() { return S().world != nullptr; }
bool PhysicsWorld::IsStepping() { return S().stepping; }
bool PhysicsWorld::IsSimulating() { return S().simulating; }

void PhysicsWorld::Add(Rigidbody2D& body) { S().bodies.push_back(&body); }
void PhysicsWorld::Remove(Rigidbody2D& body) { Erase(S().bodies, &body); }
void PhysicsWorld::Add(Collider2D& collider) { S().colliders.push_back(&collider); }
void PhysicsWorld::Remove(Collider2D& collider) { Erase(S().colliders, &collider); }
const std::vector<Collider2D*>& PhysicsWorld::Colliders() { return S().colliders; }

// The fixture's user data must hold the address of its Collider2D; zero reads as no collider,
// which the callers check for.
Collider2D* PhysicsWorld::ColliderOf(const b2Fixture& fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// Replaces Box2D's own category and group test. One row of the matrix is enough because it is
// symmetric, and a fixture without a collider collides with everything.
bool PhysicsWorld::ShouldCollide(const b2Fixture& a, const b2Fixture& b) {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return true;
  return (PhysicsLayers::GetCollisionMask(ca->layer_) & (LayerMask{1} << cb->layer_)) != 0;
}

void PhysicsWorld::Sync() {
  auto& s = S();
  PD_ASSERT(!s.stepping);
  // Makes sure the world exists before the revisions are compared, since creating it also stores
  // the current revision.
  World();
  // Bodies first: colliders are placed relative to their body's pose.
  for (Rigidbody2D* rb : s.bodies) rb->SyncToBody();
  const bool matrixChanged = s.layerRevision != PhysicsLayers::Revision();
  s.layerRevision = PhysicsLayers::Revision();
  for (size_t i = 0; i < s.colliders.size(); ++i) s.colliders[i]->SyncToFixtures(matrixChanged);
}

// The order matters. Sync creates missing bodies and applies moves by code, so BeginStep aims from
// the right pose. EndStep writes the new poses before Dispatch, so receivers see where things
// ended up. The stepping flag is down by then, which lets receivers create and destroy bodies,
// while the simulating flag stays up to keep a nested step out.
void PhysicsWorld::Step(float dt) {
  auto& s = S();
  PD_ASSERT(!s.simulating);
  s.simulating = true;
  Sync();
  for (Rigidbody2D* rb : s.bodies) rb->BeginStep(dt);
  s.stepping = true;
  s.world->Step(dt, Physics2D::VelocityIterations, Physics2D::PositionIterations);
  s.stepping = false;
  for (Rigidbody2D* rb : s.bodies) rb->EndStep();
  Dispatch();
  s.simulating = false;
}

// Resetting the world frees its bodies and fixtures, so the components' pointers into it are
// cleared first. The components stay in the lists, which is how the next sync finds them. Open
// pairs and queued events are dropped, so no exits are sent for them.
void PhysicsWorld::Destroy() {
  auto& s = S();
  for (Rigidbody2D* rb : s.bodies) rb->body_ = nullptr;
  for (Collider2D* c : s.colliders) {
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->built_ = false;
  }
  s.world.reset();
  s.pairs.clear();
  s.events.clear();
}

// Has to run before the body is destroyed, because that removes its contact list.
void PhysicsWorld::WakeTouching(b2Body& body) {
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

void PhysicsWorld::WakeAround(b2Body& body) {
  const b2Fixture* first = body.GetFixtureList();
  if (!first) return;
  // Starts from a real fixture box instead of an empty one: for a shape spanning (4, 4) to (6, 6),
  // a box begun at zero would stretch to the origin and wake bodies there.
  b2AABB box = first->GetAABB(0);
  for (const b2Fixture* f = first; f; f = f->GetNext()) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
  }
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
      // True keeps the query going to the next fixture.
      return true;
    }
  } waker;
  World().QueryAABB(&waker, box);
}

}  // namespace engine

/*
 * Ties a Transform to a Box2D body in both directions. The field pose_ holds the last pose both
 * sides agreed on: a transform that differs from it before a step was moved by code and teleports
 * the body, and a body that differs from it after a step was moved by the solver and is written to
 * the transform. Settings are kept in fields as well as on the body, so they can be set without
 * one and survive its rebuild. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/util/Assert.h"

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // Covers destruction while still enabled; the flag keeps the cleanup from running twice.
  if (registered_) OnDisable();
}

void Rigidbody2D::OnEnable() {
  registered_ = true;
  PhysicsWorld::Add(*this);
  // The body has to exist before the colliders below are rebuilt onto it.
  CreateBody();
  // Colliders below that stood on their own, or on a body further up, join this one.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
    // Colliders that already resolve to the body they are on, such as those under a nearer
    // Rigidbody2D, are left alone.
    if (c->registered_ && c->FindRigidbody() != c->rigidbody_) c->Rebuild();
  }
}

void Rigidbody2D::OnDisable() {
  registered_ = false;
  PhysicsWorld::Remove(*this);
  DestroyBody();
}

Rigidbody2D::Pose Rigidbody2D::ReadTransform() const {
  const Transform* t = transform();
  return {t->position().xy(), t->rotation()};
}

void Rigidbody2D::CreateBody() {
  PD_ASSERT(!PhysicsWorld::IsStepping());
  b2BodyDef def;
  const Pose pose = ReadTransform();
  def.type = ToBox2D(bodyType_);
  def.position = B2(pose.position);
  def.angle = pose.degrees * math::Deg2Rad;
  if (bodyType_ != RigidbodyType2D::Static) {
    def.linearVelocity = B2(velocity_);
    def.angularVelocity = angularVelocity_ * math::Deg2Rad;
  }
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.gravityScale = gravityScale_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = PhysicsWorld::World().CreateBody(&def);
  // Marks the transform as already applied, so the next sync does not teleport the new body.
  pose_ = pose;
}

// The velocities are saved so that a later CreateBody can restore them. Fixtures go before the
// body, because Box2D frees a body's fixtures along with it and the colliders would be left with
// dangling pointers. Neighbours are woken while the contact list still exists.
void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  velocity_ = V(body_->GetLinearVelocity());
  angularVelocity_ = body_->GetAngularVelocity() * math::Rad2Deg;
  // Collected up front, since the links to this body may be gone by the time the colliders are
  // rebuilt.
  std::vector<Collider2D*> attached;
  for (Collider2D* c : PhysicsWorld::Colliders()) {
    if (c->rigidbody_ == this) attached.push_back(c);
  }
  for (Collider2D* c : attached) c->DestroyFixtures();
  PhysicsWorld::WakeTouching(*body_);
  PhysicsWorld::World().DestroyBody(body_);
  body_ = nullptr;
  // They fall back to a body further up or to static bodies of their own.
  for (Collider2D* c : attached) {
    if (c->registered_) c->Rebuild();
  }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (body_) body_->SetType(ToBox2D(type));
}

Vec2 Rigidbody2D::velocity() const { return body_ ? V(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // Kept even without a body, so a velocity set while disabled takes effect when CreateBody runs.
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(B2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * math::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
}

Vec2 Rigidbody2D::position() const { return body_ ? V(body_->GetPosition()) : ReadTransform().position; }
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * math::Rad2Deg : ReadTransform().degrees; }

void Rigidbody2D::SetPosition(Vec2 position) { Teleport({position, rotation()}); }
void Rigidbody2D::SetRotation(float degrees) { Teleport({position(), degrees}); }

// The transform is written first, which also updates pose_ and keeps the next sync from
// teleporting again. The contact list still describes the old place, so WakeTouching reaches
// bodies that rested there. WakeAround must follow SetTransform, as it reads the fixture boxes at
// the new place; a dynamic body skips it because it is awake itself and finds its new contacts in
// the step.
void Rigidbody2D::Teleport(Pose pose) {
  WritePose(pose);
  if (!body_) return;
  body_->SetTransform(B2(pose.position), pose.degrees * math::Deg2Rad);
  if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
  PhysicsWorld::WakeTouching(*body_);
  if (bodyType_ != RigidbodyType2D::Dynamic) PhysicsWorld::WakeAround(*body_);
}

void Rigidbody2D::WritePose(Pose pose) {
  Transform* t = transform();
  // Physics knows only x and y, so the depth is carried over.
  t->SetPosition({pose.position, t->position().z});
  t->SetRotation(pose.degrees);
  // What the transform reads back, so the next sync sees no move by code.
  pose_ = ReadTransform();
}

float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : 0.0f; }
Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? V(body_->GetWorldCenter()) : ReadTransform().position; }

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A sleeping body is not integrated and would ignore the new gravity until something else woke
    // it.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetLinearDrag(float drag) {
  linearDrag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) body_->SetFixedRotation(freeze);
}

// Without a body the push is lost, not stored. A force acts over the next step, an impulse changes
// the velocity at once: on a mass of 2, an impulse of 10 adds 5 to the speed, while a force of 10
// over a step of 0.02 adds 0.1.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyForceToCenter(B2(force), true);
  } else {
    body_->ApplyLinearImpulseToCenter(B2(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyForce(B2(force), B2(worldPosition), true);
  } else {
    body_->ApplyLinearImpulse(B2(force), B2(worldPosition), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyTorque(torque, true);
  } else {
    body_->ApplyAngularImpulse(torque, true);
  }
}

// Only a kinematic body sweeps to the target, during the next step; other types jump there at
// once. Of several calls before a step the last one wins.
void Rigidbody2D::MovePosition(Vec2 position) {
  if (bodyType_ != RigidbodyType2D::Kinematic) {
    SetPosition(position);
    return;
  }
  hasMovePosition_ = true;
  moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (bodyType_ != RigidbodyType2D::Kinematic) {
    SetRotation(degrees);
    return;
  }
  hasMoveRotation_ = true;
  moveTargetDegrees_ = degrees;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::SyncToBody() {
  // Happens after PhysicsWorld::Destroy, which drops the bodies of live components.
  if (!body_) {
    CreateBody();
    return;
  }
  const Pose now = ReadTransform();
  if (!(now == pose_)) Teleport(now);
}

// Turns a pending move into the velocity that covers it in exactly one step, so contacts on the
// way see a moving body. From x = 1 to 1.5 with dt = 0.02 that is 0.5 / 0.02 = 25. If only one of
// position and rotation has a target, the other keeps its current velocity. A pending move needs
// dt above zero.
void Rigidbody2D::BeginStep(float dt) {
  if (!body_ || !(hasMovePosition_ || hasMoveRotation_)) return;
  savedVelocity_ = V(body_->GetLinearVelocity());
  savedAngularVelocity_ = body_->GetAngularVelocity();
  const b2Vec2 v = hasMovePosition_ ? (1.0f / dt) * (B2(moveTarget_) - body_->GetPosition()) : B2(savedVelocity_);
  const float w = hasMoveRotation_ ? (moveTargetDegrees_ * math::Deg2Rad - body_->GetAngle()) / dt : savedAngularVelocity_;
  body_->SetLinearVelocity(v);
  body_->SetAngularVelocity(w);
  body_->SetAwake(true);
  hasMovePosition_ = hasMoveRotation_ = false;
  moving_ = true;
}

void Rigidbody2D::EndStep() {
  if (!body_) return;
  if (moving_) {
    // The velocity of the move was meant for one step only; left in place, the body would drift on
    // past its target.
    body_->SetLinearVelocity(B2(savedVelocity_));
    body_->SetAngularVelocity(savedAngularVelocity_);
    moving_ = false;
  }
  if (bodyType_ == RigidbodyType2D::Static) return;
  const Pose now{V(body_->GetPosition()), body_->GetAngle() * math::Rad2Deg};
  // A body that did not move, such as a sleeping one, leaves its transform untouched.
  if (!(now == pose_)) WritePose(now);
}

}  // namespace engine

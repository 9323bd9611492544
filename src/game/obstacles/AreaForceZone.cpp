/*
 * Trigger callbacks keep a list of the objects inside the area, and each fixed step pushes those
 * that have a body. Effect works out the repeatable part, directional force plus drag, and
 * FixedUpdate adds the random part and applies the sum.
 */
#include "game/obstacles/AreaForceZone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"

namespace game {

bool AreaForceZone::Masked(const engine::GameObject& go) const {
  // The mask counts only while useColliderMask is on; a layer whose bit is clear is then kept out.
  return useColliderMask && (colliderMask & (engine::LayerMask{1} << go.layer())) == 0;
}

void AreaForceZone::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  if (std::any_of(ignoreObjects.begin(), ignoreObjects.end(), [go](const auto& h) { return h.Get() == go; })) return;
  if (Masked(*go)) return;
  // An object with several colliders is listed once, so it is not pushed twice in a step.
  if (std::any_of(_targets.begin(), _targets.end(), [go](const Target& t) { return t.object.Get() == go; })) return;
  engine::Rigidbody2D* body = other->attachedRigidbody();
  if (!body) body = go->GetComponent<engine::Rigidbody2D>();
  _targets.push_back({go, body});
}

void AreaForceZone::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other) {
    // With no collider to identify the leaver, drop the entries whose object no longer exists.
    std::erase_if(_targets, [](const Target& t) { return !t.object; });
    return;
  }
  const engine::GameObject* go = other->gameObject();
  if (Masked(*go)) return;
  std::erase_if(_targets, [go](const Target& t) { return !t.object || t.object.Get() == go; });
}

void AreaForceZone::Effect(const engine::Rigidbody2D& body, float step, engine::Vec2& force, float& torque) const {
  force = {0, 0};
  torque = 0;
  if (drag != 0) {
    const engine::Vec2 v = body.velocity();
    const float speed = v.Length();
    const engine::Vec2 unit = speed <= 1e-5f ? engine::Vec2{} : v / speed;
    // At speed 4, drag 0.5 and step 0.02 this is 16 * 0.5 * 0.02 = 0.16 against the motion.
    force += -unit * (speed * speed * drag * step);
  }
  if (angularDrag != 0) {
    // Halves round to even, as the nearest-integer rounding does.
    float r = std::nearbyint(-body.angularVelocity());
    // Only the direction of spin is kept: a spin of 3 gives -1, while 0.4 has rounded to 0 and
    // gets no torque.
    r = std::clamp(r, -1.0f, 1.0f);
    torque = angularDrag * r;
  }
  const float radians = forceAngle * engine::math::Deg2Rad;
  force += engine::Vec2{std::cos(radians), std::sin(radians)} * forceMagnitude;
}

void AreaForceZone::FixedUpdate() {
  const float step = engine::Time::FixedDeltaTime();
  for (const Target& target : _targets) {
    engine::Rigidbody2D* body = target.body.Get();
    if (!body) continue;
    engine::Vec2 force;
    float torque = 0;
    Effect(*body, step, force, torque);
    if (forceVariation != 0) {
      const float radians = forceAngle * engine::math::Deg2Rad;
      // The variation acts along the zone's own direction, so it changes the strength but never
      // turns the force sideways.
      force += engine::Vec2{std::cos(radians), std::sin(radians)} * engine::Random::Range(-forceVariation, forceVariation);
    }
    body->AddForce(force);
    if (torque != 0) body->AddTorque(torque);
  }
}

}  // namespace game

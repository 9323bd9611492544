/*
 * Turns each physics step of contact into a push on the touching object's body. OnTriggerStay2D
 * filters by layer and ignore list before BodyOf looks up the body, which it remembers per object.
 */
#include "game/obstacles/Windzone2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace game {

engine::Rigidbody2D* Windzone2D::BodyOf(engine::Collider2D* other) {
  engine::GameObject* go = other->gameObject();
  auto it = cacheRb.find(go);
  // A cached entry of an object that has gone (and whose address came back) is looked up again.
  if (it != cacheRb.end() && it->second.object.Get() == go && it->second.body) return it->second.body.Get();
  engine::Rigidbody2D* body = other->attachedRigidbody();
  if (!body) body = go->GetComponent<engine::Rigidbody2D>();
  // Only a found body is remembered, so an object without one is searched again on its next
  // contact.
  if (body) cacheRb[go] = Cached{go, body};
  return body;
}

void Windzone2D::OnTriggerStay2D(engine::Collider2D* other) {
  if (!other) return;
  const engine::GameObject* go = other->gameObject();
  if ((layers & (engine::LayerMask{1} << go->layer())) == 0) return;
  if (std::any_of(ignoredObjects.begin(), ignoredObjects.end(), [go](const auto& h) { return h.Get() == go; })) return;
  engine::Rigidbody2D* body = BodyOf(other);
  if (!body) return;
  const engine::Vec2 d = transform()->right().Normalized();
  const float step = engine::Time::FixedDeltaTime();
  // With force 100, a step of 0.02 and multiY 0.5, a zone pointing straight up gives (0, 1).
  body->AddForce({d.x * force * step, d.y * force * step * multiY});
}

}  // namespace game

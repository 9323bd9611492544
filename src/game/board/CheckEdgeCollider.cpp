#include "game/board/CheckEdgeCollider.h"

#include <algorithm>

#include "engine/physics/EdgeCollider2D.h"

namespace game {

bool CheckEdgeCollider::HasObject(const engine::GameObject* object) const {
  return object && std::find(triggerObjects.begin(), triggerObjects.end(), object) != triggerObjects.end();
}

bool CheckEdgeCollider::TouchesAnEdge(const engine::Collider2D& other) const {
  for (const auto* edge : gameObject()->GetComponents<engine::EdgeCollider2D>()) {
    if (edge->isActiveAndEnabled() && edge->Overlaps(other)) return true;
  }
  return false;
}

void CheckEdgeCollider::OnTriggerEnter2D(engine::Collider2D* other) {
  // The plate's own polygon is a trigger while the level is built, and its contacts arrive here
  // too; a nail inside the plate must not count as touching the outline.
  if (TouchesAnEdge(*other)) triggerObjects.emplace_back(other->gameObject());
}

void CheckEdgeCollider::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other) {
    std::erase_if(triggerObjects, [](const auto& h) { return !h; });
    return;
  }
  const auto it = std::find(triggerObjects.begin(), triggerObjects.end(), other->gameObject());
  if (it != triggerObjects.end()) triggerObjects.erase(it);
}

}  // namespace game

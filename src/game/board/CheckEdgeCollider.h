#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// Records what touches a plate's outline while the level is built: the outline is traced by trigger
// edge colliders on the plate, and every contact with one of them counts once per entry.
class CheckEdgeCollider : public engine::Component {
 public:
  // One entry per contact, so an object touching twice is listed twice.
  std::vector<engine::Handle<engine::GameObject>> triggerObjects;

  bool HasObject(const engine::GameObject* object) const;

 protected:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  bool TouchesAnEdge(const engine::Collider2D& other) const;
};

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// A contact-driven sensor: keeps the objects carrying `compareTag` whose colliders touch this
// object's trigger colliders, as the physics world reports them.
class GetTriggeringOld : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> stayingCollider;
  std::vector<engine::Handle<engine::GameObject>> ignoreObjects;
  // Also pick up contacts that were already going on, not only new ones.
  bool checkStayWhenStart = false;
  std::string compareTag;

  int colliderCount() const { return static_cast<int>(stayingCollider.size()); }
  bool IsColliding() const { return colliderCount() > 0; }

 protected:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  void Add(engine::Collider2D* other);
};

}  // namespace game

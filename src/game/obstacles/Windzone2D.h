#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

// A steady wind along the zone's own right axis for every body that stays in its trigger area. The
// push is counted per physics step, so it is the same at any frame rate.
class Windzone2D : public engine::Component {
 public:
  engine::LayerMask layers = 0;  // only objects on these layers are pushed
  std::vector<engine::Handle<engine::GameObject>> ignoredObjects;
  float force = 0;
  float multiY = 1;  // factor on the upward or downward part of the push

  struct Cached {
    engine::Handle<engine::GameObject> object;
    engine::Handle<engine::Rigidbody2D> body;
  };
  // Every object that touched the area and the body it is pushed through.
  std::map<const engine::GameObject*, Cached> cacheRb;

 protected:
  void OnTriggerStay2D(engine::Collider2D* other) override;

 private:
  engine::Rigidbody2D* BodyOf(engine::Collider2D* other);
};

}  // namespace game

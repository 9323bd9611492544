#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

// A force in one world direction, with drag, on every body that entered its trigger area and has not
// left it.
class AreaForceZone : public engine::Component {
 public:
  bool useColliderMask = false;
  engine::LayerMask colliderMask = 0;
  std::vector<engine::Handle<engine::GameObject>> ignoreObjects;
  float forceAngle = 90;  // degrees, 0 along world x
  float forceMagnitude = 0;
  float forceVariation = 0;  // a uniform random part in [-variation, variation] each step
  float drag = 0;            // against the square of the speed
  float angularDrag = 0;     // a torque of this size against any spin

  struct Target {
    engine::Handle<engine::GameObject> object;
    engine::Handle<engine::Rigidbody2D> body;  // absent for an object without one
  };
  // In the order they came in.
  std::vector<Target> _targets;

  // The force and torque this zone gives `body` in one step of `step` seconds, without the random part.
  void Effect(const engine::Rigidbody2D& body, float step, engine::Vec2& force, float& torque) const;

 protected:
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  bool Masked(const engine::GameObject& go) const;
};

}  // namespace game

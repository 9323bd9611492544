#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A block of ice over part of the board: a tap that touches it is swallowed, so the nails and holes
// under it cannot be used. Each different plate that runs into it shows the next crack; one plate
// more than there are cracks shatters it for the rest of the level.
//
// Plates pass through the ice (its box is a trigger on the obstacle layer, which every plate layer
// meets): a block that stopped plates would catch a falling plate on its top and keep it from the
// basket, which can leave a level that no move wins. A plate lying under the ice when the level goes
// live counts only once it has left the block and comes back.
class FrozenObstacle : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> mainRenderer;  // sliced; its size is the block's
  std::vector<engine::Handle<engine::SpriteRenderer>> followSizeSprites;
  std::vector<engine::Handle<engine::GameObject>> brokeObject;  // crack pictures, lightest first
  engine::Handle<engine::GameObject> brokePs;                   // the shatter effect
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Vec2 lastMainSize{0, 0};
  int currentBrokeLevel = -1;
  std::vector<engine::Handle<engine::GameObject>> collisionPlate;

  bool isDesign() const { return isDesign_; }
  // Leaving design mode notes the plates that lie under the block right now.
  void SetIsDesign(bool design);

  // Overlays and collider take the main sprite's size when it changed.
  void UpdateSize();
  // The next crack, or the shatter after the last one.
  void Broke();
  bool IsShattered() const { return currentBrokeLevel >= static_cast<int>(brokeObject.size()); }

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  static engine::GameObject* PlateOf(engine::Collider2D* collider);
  bool Counted(const engine::GameObject* plate) const;

  bool isDesign_ = false;
  std::vector<engine::Handle<engine::GameObject>> insideAtStart_;
};

}  // namespace game

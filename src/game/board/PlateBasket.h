#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"

namespace game {

class Plate;

// A catcher along the top or bottom edge of the view for plates that leave the board.
class PlateBasket : public engine::Component {
 public:
  // Plates already falling when the level opens are not caught before this.
  static constexpr float ArmDelay = 0.5f;

  bool isTop = false;  // the top edge; the bottom one otherwise
  engine::Handle<engine::Collider2D> myCollider;  // a trigger
  engine::Handle<engine::Camera> mainCam;
  std::function<void(Plate*)> OnPlateDrop;
  bool activated = false;

  void InitOnPlateDrop(std::function<void(Plate*)> callback) { OnPlateDrop = std::move(callback); }
  // Centred on the view's top or bottom edge.
  void UpdatePosition();
  // True when the other collider's box lies wholly inside the basket's box.
  bool Contains(const engine::Collider2D& other) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerStay2D(engine::Collider2D* other) override;

 private:
  engine::Routine Arm();
};

}  // namespace game

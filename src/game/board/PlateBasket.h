#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"

namespace game {

class Plate;

// A catcher along the top or bottom edge of the view for plates that leave the board.
class PlateBasket : public engine::Component {
 public:
  bool isTop = false;  // the top edge; the bottom one otherwise
  engine::Handle<engine::Collider2D> myCollider;  // a trigger
  std::function<void(Plate*)> OnPlateDrop;
  bool activated = false;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"

namespace game {

// Opens the developer's page of other games in the store when its object's button is pressed.
class MoreGameButton : public engine::Component {
 public:
  void OnClick();

 protected:
  void Awake() override;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"

namespace game {

// Clicks when its object's button is pressed: it listens to the button on the same object.
class ButtonSound : public engine::Component {
 public:
  void OnClick();

 protected:
  void Awake() override;
};

}  // namespace game

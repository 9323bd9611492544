#pragma once
#include "engine/core/Component.h"

namespace game {

// Clicks when its object's button is pressed. The button calls OnClick.
class ButtonSound : public engine::Component {
 public:
  void OnClick();
};

}  // namespace game

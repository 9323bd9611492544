#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// Lays its row out again a moment after it shows, once the children that came with it have their
// sizes (real time).
class SelfReloadUI : public engine::Component {
 public:
  float delay = 0.25f;

  // Lays the row out now.
  void ForceRefresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween later_;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// Holds its row's layout off for a moment after it shows, then turns it on again, so children that
// arrive in the meantime are placed once, together.
class SelfReloadUINew : public engine::Component {
 public:
  static constexpr float HoldSeconds = 0.5f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween later_;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

// A panel shown by activating its object and hidden by deactivating it; it is never destroyed while
// the game runs. Each time it becomes active, scaleContent grows from nothing with a small overshoot.
class BasePopup : public engine::Component {
 public:
  static constexpr float OpenSeconds = 0.5f;

  bool useAnim = true;
  // The part of the panel the open animation scales; the dimmed backdrop usually stays outside it.
  engine::Handle<engine::Transform> scaleContent;
  engine::Tween scaleTween;

  // Activates the popup and puts it above its siblings; an already visible popup only moves to the top.
  virtual void Show();
  virtual void Hide();
  bool IsShowing() const;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game

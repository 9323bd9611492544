#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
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
  // The popup's way out, if it has one; the back key and a tap on the dimmed backdrop press it.
  engine::Handle<engine::Button> closeButton;
  // The dimmed area around the panel, when it takes taps.
  engine::Handle<engine::Button> backdropButton;

  // Activates the popup and puts it above its siblings; an already visible popup only moves to the top.
  virtual void Show();
  virtual void Hide();
  bool IsShowing() const;
  // The back key, while this popup is the top one. By default it presses the close button when that
  // can be pressed, and otherwise the popup stays: a popup without a way out is left by its buttons.
  virtual void OnBack();
  // A tap on the dimmed area outside the panel: as the close button, once the panel has opened, so a
  // tap meant for a panel still growing does not close it.
  void OnTapOutside();

 protected:
  // Clicks `button` as a tap would, when it is shown and interactable; false when it cannot be pressed.
  static bool Press(engine::Button* button);

  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool backdropHeard_ = false;
};

}  // namespace game

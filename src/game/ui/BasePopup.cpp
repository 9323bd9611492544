/*
 * Switches a panel's object on and off and lets OnEnable prepare each showing. The back key and a
 * backdrop tap both end in Press, which fires the close button's own listeners. Closing is
 * therefore whatever those listeners do; neither path calls Hide itself.
 */
#include "game/ui/BasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

void BasePopup::Show() {
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
}

void BasePopup::Hide() { gameObject()->SetActive(false); }

bool BasePopup::IsShowing() const { return gameObject()->activeInHierarchy(); }

void BasePopup::OnBack() { Press(closeButton.Get()); }

void BasePopup::OnTapOutside() {
  if (scaleTween.IsActive()) return;
  Press(closeButton.Get());
}

bool BasePopup::Press(engine::Button* button) {
  if (!button || !button->IsInteractable()) return false;
  button->onClick.Invoke();
  return true;
}

void BasePopup::OnEnable() {
  // OnEnable runs at each showing, so the flag keeps the listener from being added again; with two
  // of them, one tap would press the close button twice.
  if (engine::Button* backdrop = backdropButton.Get(); backdrop && !backdropHeard_) {
    backdropHeard_ = true;
    backdrop->onClick.AddListener([this] { OnTapOutside(); });
  }
  engine::Transform* content = scaleContent.Get();
  if (!useAnim || !content) return;
  // Set before the tween is built, so the panel grows from nothing; it also shrinks a panel left
  // at full size by the previous showing.
  content->SetLocalScale({0, 0, 1});
  scaleTween.Kill();
  // Real time, so a popup opened while the game is paused (time scale 0) still opens.
  scaleTween = engine::Tweens::DoScale(content, 1.0f, OpenSeconds)
                   .SetEase(engine::Ease::OutBack)
                   .SetUpdate(true)
                   .SetLink(content->gameObject());
}

void BasePopup::OnDestroy() { scaleTween.Kill(); }

}  // namespace game

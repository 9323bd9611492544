/*
 * Hooks the button on its own object to the store's developer page; the listener holds a handle,
 * so a click after this component is gone does nothing.
 */
#include "game/ui/MoreGameButton.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/services/StoreLinks.h"

namespace game {

void MoreGameButton::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>()) {
    button->onClick.AddListener([self = engine::Handle<MoreGameButton>(this)] {
      if (self) self->OnClick();
    });
  }
}

void MoreGameButton::OnClick() { StoreLinks::OpenDeveloperPage(); }

}  // namespace game

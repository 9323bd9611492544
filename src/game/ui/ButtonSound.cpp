/*
 * Adds one click listener in Awake and plays the click sound from it; with no button or no
 * SoundController, nothing happens.
 */
#include "game/ui/ButtonSound.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/effects/SoundController.h"

namespace game {

void ButtonSound::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>()) {
    // The listener is stored in the button, so it holds a handle and does nothing once this
    // component is gone.
    button->onClick.AddListener([self = engine::Handle<ButtonSound>(this)] {
      if (self) self->OnClick();
    });
  }
}

void ButtonSound::OnClick() {
  if (SoundController* sound = SoundController::Instance()) sound->Play(SoundEnum::BUTTON_CLICK);
}

}  // namespace game

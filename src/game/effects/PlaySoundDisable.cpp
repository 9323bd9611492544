/*
 * Plays the configured sound on disable, or nothing without a SoundController.
 */
#include "game/effects/PlaySoundDisable.h"

#include "game/effects/SoundController.h"

namespace game {

void PlaySoundDisable::OnDisable() {
  if (SoundController* sound = SoundController::Instance()) sound->Play(soundEnum);
}

}  // namespace game

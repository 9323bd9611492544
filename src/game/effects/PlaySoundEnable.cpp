/*
 * Plays the configured sound on enable, or nothing without a SoundController.
 */
#include "game/effects/PlaySoundEnable.h"

#include "game/effects/SoundController.h"

namespace game {

void PlaySoundEnable::OnEnable() {
  if (SoundController* sound = SoundController::Instance()) sound->Play(soundEnum);
}

}  // namespace game

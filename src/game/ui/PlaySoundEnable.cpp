/*
 * Plays soundEnum when its object is enabled, or nothing without a SoundController.
 */
#include "game/ui/PlaySoundEnable.h"

#include "game/ui/SoundController.h"

namespace game {

void PlaySoundEnable::OnEnable() {
  if (SoundController* sound = SoundController::Instance()) sound->Play(soundEnum);
}

}  // namespace game

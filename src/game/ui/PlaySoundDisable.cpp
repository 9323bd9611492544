/*
 * Plays soundEnum when its object is disabled, or nothing without a SoundController.
 */
#include "game/ui/PlaySoundDisable.h"

#include "game/ui/SoundController.h"

namespace game {

void PlaySoundDisable::OnDisable() {
  if (SoundController* sound = SoundController::Instance()) sound->Play(soundEnum);
}

}  // namespace game

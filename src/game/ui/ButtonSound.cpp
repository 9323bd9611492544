#include "game/ui/ButtonSound.h"

#include "game/ui/SoundController.h"

namespace game {

void ButtonSound::OnClick() {
  if (SoundController* sound = SoundController::Instance()) sound->Play(SoundEnum::BUTTON_CLICK);
}

}  // namespace game

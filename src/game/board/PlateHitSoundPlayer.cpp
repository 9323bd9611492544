#include "game/board/PlateHitSoundPlayer.h"

#include "engine/physics/Collision2D.h"
#include "engine/time/Time.h"
#include "game/effects/SoundController.h"

namespace game {

void PlateHitSoundPlayer::Start() { startTime = engine::Time::TimeSinceStartup(); }

void PlateHitSoundPlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Plates settling onto their nails in the first second would all knock at once.
  if (startTime < 0 || engine::Time::TimeSinceStartup() - startTime <= 1) return;
  if (collision.relativeVelocity.Length() <= magnitudeToPlaySound) return;
  if (SoundController* sound = SoundController::Instance()) sound->PlayHitSound();
}

}  // namespace game

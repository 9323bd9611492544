#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/effects/SoundEnum.h"

namespace game {

// One entry of the sound list: a name, its clip, and its volume (-1 means full volume).
struct SoundData {
  SoundEnum name = SoundEnum::NONE;
  std::shared_ptr<const engine::AudioClip> sound;
  float volume = -1;
};

}  // namespace game

#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/effects/SoundData.h"
#include "game/effects/SoundEnum.h"

namespace game {

// The game's sounds, made from formulas at start-up: short wooden knocks, metallic ticks, plucks and
// bells, and a quiet pentatonic loop. The same call always gives the same samples.
class SoundClips {
 public:
  static constexpr int SampleRate = 22050;

  // Seconds of the clip for `sound`; 0 for NONE.
  static float Length(SoundEnum sound);
  // Null for NONE.
  static std::shared_ptr<const engine::AudioClip> Make(SoundEnum sound);
  static std::shared_ptr<const engine::AudioClip> Music();
  // Every named sound with its clip and a volume that keeps effects soft.
  static std::vector<SoundData> DefaultSoundDatas();
};

}  // namespace game

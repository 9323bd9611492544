#pragma once
#include "engine/core/Component.h"
#include "game/effects/SoundEnum.h"

namespace game {

// Plays its sound each time its object becomes inactive.
class PlaySoundDisable : public engine::Component {
 public:
  SoundEnum soundEnum = SoundEnum::NONE;

 protected:
  void OnDisable() override;
};

}  // namespace game

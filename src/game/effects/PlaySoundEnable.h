#pragma once
#include "engine/core/Component.h"
#include "game/effects/SoundEnum.h"

namespace game {

// Plays its sound each time its object becomes active.
class PlaySoundEnable : public engine::Component {
 public:
  SoundEnum soundEnum = SoundEnum::NONE;

 protected:
  void OnEnable() override;
};

}  // namespace game

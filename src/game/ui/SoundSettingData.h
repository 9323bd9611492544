#pragma once

namespace game {

// The sound, music and vibration switches. The save record will own these; until then the sound
// controller keeps its own copy.
struct SoundSettingData {
  bool isSfxOn = true;
  bool isBgmOn = true;
  bool isVibrateOn = true;
};

}  // namespace game

#pragma once

namespace game {

// The music, effects and vibration switches, kept in the save record so they survive restarts.
struct SettingData {
  bool isBgmOn = true;
  bool isSfxOn = true;
  bool isVibrateOn = true;

  bool operator==(const SettingData&) const = default;
};

}  // namespace game

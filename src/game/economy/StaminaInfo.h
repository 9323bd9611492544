#pragma once
#include "engine/time/DateTime.h"
#include "game/economy/StaminaConfigData.h"
#include "game/common/GameMode.h"

namespace game {

// One mode's lives or energy. The regeneration timer is a game-clock time; zeroTime means no timer runs.
struct StaminaInfo {
  static inline const engine::DateTime zeroTime{1970, 1, 1};

  int stamina = 0;
  engine::DateTime timeToRegainStamina = zeroTime;
  GameMode gameMode = GameMode::None;

  StaminaInfo() = default;
  // A full record for the mode the configuration belongs to; full means no timer runs.
  explicit StaminaInfo(const StaminaConfigData& config);

  int Stamina() const { return stamina; }
  // Never below 0.
  void Minus(int value);
  // No cap: bought or granted points may go past the maximum.
  void Add(int value) { stamina += value; }

  // One regeneration step on the game clock: at most one point comes back, and the next one is due a
  // recovery time after the last was due, not after now. A configuration that cannot regenerate
  // changes nothing.
  void ReCaculateStamina(const StaminaConfigData& config);
  void ReCaculateStamina(const StaminaConfigData& config, engine::DateTime now);

  bool operator==(const StaminaInfo& other) const {
    return stamina == other.stamina && timeToRegainStamina == other.timeToRegainStamina &&
           timeToRegainStamina.Kind() == other.timeToRegainStamina.Kind() && gameMode == other.gameMode;
  }
};

}  // namespace game

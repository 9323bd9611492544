#pragma once

namespace game {

// One mode's stamina rules, as the remote configuration sends them.
struct StaminaConfigData {
  int maxStamina = 0;
  int recoveryTime = 0;
  int gemRecoveryFull = 0;

  // Regeneration needs at least one point to reach and a positive time per point.
  bool CanRegenerate() const { return maxStamina >= 1 && recoveryTime >= 1; }

  bool operator==(const StaminaConfigData&) const = default;
};

}  // namespace game

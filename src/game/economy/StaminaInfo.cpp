#include "game/economy/StaminaInfo.h"

#include <algorithm>

#include "game/economy/DateTimeHelper.h"

namespace game {

StaminaInfo::StaminaInfo(const StaminaConfigData& config) : stamina(config.maxStamina) { ReCaculateStamina(config); }

void StaminaInfo::Minus(int value) { stamina = std::max(0, stamina - value); }

void StaminaInfo::ReCaculateStamina(const StaminaConfigData& config) {
  if (!config.CanRegenerate()) return;
  // A full record needs no clock, so a record made before the clock exists is still complete.
  if (stamina >= config.maxStamina) {
    timeToRegainStamina = zeroTime;
    return;
  }
  DateTimeHelper* clock = DateTimeHelper::Instance();
  if (!clock) return;
  ReCaculateStamina(config, clock->GetTimeNow());
}

void StaminaInfo::ReCaculateStamina(const StaminaConfigData& config, engine::DateTime now) {
  if (!config.CanRegenerate()) return;
  if (stamina >= config.maxStamina) {
    timeToRegainStamina = zeroTime;
    return;
  }
  const engine::TimeSpan recovery = engine::TimeSpan::FromSeconds(config.recoveryTime);
  if (timeToRegainStamina == zeroTime) {
    timeToRegainStamina = now + recovery;
    return;
  }
  // Due further off than one recovery time: the clock went back or the recovery time was shortened.
  if (timeToRegainStamina - now > recovery) {
    timeToRegainStamina = now + recovery;
    return;
  }
  if (now <= timeToRegainStamina) return;
  stamina += 1;
  timeToRegainStamina = timeToRegainStamina + recovery;
}

}  // namespace game

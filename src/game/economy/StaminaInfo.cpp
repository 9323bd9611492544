#include "game/economy/StaminaInfo.h"

#include <algorithm>

namespace game {

StaminaInfo::StaminaInfo(const StaminaConfigData& config) : stamina(config.maxStamina) {}

void StaminaInfo::Minus(int value) { stamina = std::max(0, stamina - value); }

}  // namespace game

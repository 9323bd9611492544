#pragma once
#include "game/economy/StaminaConfigData.h"

namespace game {

// The classic mode's stamina rules; the same keys as the other modes, a type of its own so the
// configuration cannot hand classic rules to another mode by mistake.
struct ClassicStaminaConfigData : StaminaConfigData {};

}  // namespace game

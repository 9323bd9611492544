#include "game/services/NoSourceRemoteConfig.h"

#include "engine/util/Log.h"

namespace game {

void NoSourceRemoteConfig::Fetch() {
  done_ = true;
  engine::Log::Info("[GameConfigController] no remote configuration source; the built-in values stay");
}

}  // namespace game

#pragma once
#include "game/common/Singleton.h"

namespace game {

// Stamps the player's first launch into the save record, once, and reports it.
class TrackingManager final : public Singleton<TrackingManager> {
 public:
  // With day0 still unset: day0 = now in local Unix seconds, the save is written and
  // "d0_first_open" logged. Later launches change nothing.
  void TrackFirstOpen();
};

}  // namespace game

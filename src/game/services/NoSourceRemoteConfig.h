#pragma once
#include "game/services/RemoteConfigService.h"

namespace game {

// A remote configuration with no source: the fetch fails at once, says so, and the built-in values
// stay in force.
class NoSourceRemoteConfig final : public RemoteConfigService {
 public:
  void Fetch() override;
  bool FetchDone() const override { return done_; }

 private:
  bool done_ = false;
};

}  // namespace game

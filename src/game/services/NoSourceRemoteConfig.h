#pragma once
#include "game/services/RemoteConfigService.h"

namespace game {

// A remote configuration with no source: the fetch fails at once and the built-in values stay.
class NoSourceRemoteConfig final : public RemoteConfigService {
 public:
  void Fetch() override;
  std::string Source() const override { return "no source"; }
};

}  // namespace game

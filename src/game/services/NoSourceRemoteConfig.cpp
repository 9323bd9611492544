/*
 * Ends the fetch as a Failure without any worker, so the next Poll already returns it.
 */
#include "game/services/NoSourceRemoteConfig.h"

namespace game {

void NoSourceRemoteConfig::Fetch() {
  if (Started()) return;
  End({RemoteConfigFetch::Status::Failure, {}, "no remote configuration source: no --remote-config and no remote_config.json in the data folder"});
}

}  // namespace game

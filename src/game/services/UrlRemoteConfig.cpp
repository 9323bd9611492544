#include "game/services/UrlRemoteConfig.h"

#include "engine/net/HttpGet.h"

namespace game {

void UrlRemoteConfig::Fetch() {
  if (Started()) return;
  engine::HttpGet::Init();
  // The answer's future is turned into the fetch result on the same worker, so polling stays one check.
  Begin(std::async(std::launch::async, [url = url_] {
    const engine::HttpGet::Result answer = engine::HttpGet::Fetch(url, {TimeoutMs, MaxBytes});
    if (!answer.ok) return RemoteConfigFetch{RemoteConfigFetch::Status::Failure, {}, url + ": " + answer.error};
    return RemoteConfigFetch{RemoteConfigFetch::Status::Success, answer.body, {}};
  }));
}

}  // namespace game

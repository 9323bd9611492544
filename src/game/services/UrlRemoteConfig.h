#pragma once
#include <string>

#include "game/services/RemoteConfigService.h"

namespace game {

// The remote configuration fetched from an http:// or https:// URL on a worker thread, within a
// total of three seconds and the size cap; redirects are not followed.
class UrlRemoteConfig final : public RemoteConfigService {
 public:
  static constexpr long TimeoutMs = 3000;

  explicit UrlRemoteConfig(std::string url) : url_(std::move(url)) {}
  void Fetch() override;
  std::string Source() const override { return url_; }

 private:
  std::string url_;
};

}  // namespace game

#pragma once
#include <string>
#include <utility>

#include "game/services/RemoteConfigService.h"

namespace testing_support {

// A remote configuration whose fetch ends at once with the given text (or failure), so a test sees
// the apply step in the frame after the fetch starts.
class StaticRemoteConfig final : public game::RemoteConfigService {
 public:
  explicit StaticRemoteConfig(std::string text, bool fails = false) : text_(std::move(text)), fails_(fails) {}
  void Fetch() override {
    ++fetches;
    if (Started()) return;
    using Status = game::RemoteConfigFetch::Status;
    End(fails_ ? game::RemoteConfigFetch{Status::Failure, {}, text_} : game::RemoteConfigFetch{Status::Success, text_, {}});
  }
  std::string Source() const override { return "a test's text"; }
  int fetches = 0;

 private:
  std::string text_;
  bool fails_;
};

}  // namespace testing_support

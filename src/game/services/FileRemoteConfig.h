#pragma once
#include <string>

#include "game/services/RemoteConfigService.h"

namespace game {

// The remote configuration read from a JSON file, on a worker thread.
class FileRemoteConfig final : public RemoteConfigService {
 public:
  explicit FileRemoteConfig(std::string path) : path_(std::move(path)) {}
  void Fetch() override;
  std::string Source() const override { return path_; }

  // The file's text, or a failure naming the file and the reason; blocks, so it runs on the worker.
  static RemoteConfigFetch Read(const std::string& path);

 private:
  std::string path_;
};

}  // namespace game

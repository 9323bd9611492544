/*
 * Loads a configuration file whole into memory on a worker thread and reports either its text or a
 * reason for failing. Fetch hands Read to the base class as a future; problems with the file come
 * back as a Failure result.
 */
#include "game/services/FileRemoteConfig.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace game {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

RemoteConfigFetch Failed(const std::string& path, const std::string& why) {
  return {RemoteConfigFetch::Status::Failure, {}, "'" + path + "' " + why};
}

}  // namespace

RemoteConfigFetch FileRemoteConfig::Read(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return Failed(path, "does not exist");
  // Checked before opening because some platforms let fopen succeed on a folder and fail only at
  // the read.
  if (std::filesystem::is_directory(status)) return Failed(path, "is a folder, not a configuration file");
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return Failed(path, std::string("cannot be opened: ") + std::strerror(errno));
  std::string text;
  char buffer[16 << 10];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    // text never exceeds MaxBytes, so the subtraction cannot wrap; a file of exactly MaxBytes
    // still passes.
    if (got > MaxBytes - text.size()) return Failed(path, "is larger than " + std::to_string(MaxBytes) + " bytes");
    text.append(buffer, got);
    // A short read means the end or an error, which ferror tells apart below. A file of 40000
    // bytes arrives as 16384, 16384 and 7232.
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) return Failed(path, "could not be read");
  return {RemoteConfigFetch::Status::Success, std::move(text), {}};
}

void FileRemoteConfig::Fetch() {
  if (Started()) return;
  // The path is copied into the task, so the worker does not read this object.
  Begin(std::async(std::launch::async, [path = path_] { return Read(path); }));
}

}  // namespace game

/*
 * Turns a level description into gzip-compressed JSON and back, and moves those bytes to and from
 * disk. ReadFile is ReadBytes followed by Decode, which unpacks, parses and checks in that order;
 * WriteFile is Encode followed by WriteBytes. Each reading step works on local values and moves
 * them into the caller's record at the end, so a failure at any step leaves that record alone. No
 * state is kept between calls.
 */
#include "game/levels/LevelDescriptionIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "engine/util/Gzip.h"
#include "engine/util/Log.h"
#include "game/levels/LevelDescriptionCheck.h"
#include "game/levels/LevelLimits.h"
#include "game/levels/LevelToolDataJson.h"

namespace game {
namespace {

constexpr std::size_t kMaxFileBytes = LevelLimits::kMaxFileBytes;

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::string Quoted(const std::filesystem::path& path) {
  // Appending piece by piece; g++ 12 warns falsely (-Wrestrict) on "\"" + string in release builds.
  std::string quoted(1, '"');
  quoted += path.string();
  quoted += '"';
  return quoted;
}

// Drops the result of fclose. That will do after reading or after a failure, but WriteBytes closes
// a finished file itself to see the result.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// An empty string means failure, which cannot be mistaken for success because a gzip stream has at
// least its header. The structural rules are applied in Decode, not here.
std::string LevelDescriptionIO::Encode(const LevelToolData& data) {
  std::string bytes;
  std::string error;
  if (!engine::GzipCompress(LevelToolDataJson::ToText(data), bytes, &error)) {
    engine::Log::Error("could not compress the level description: " + error);
    return {};
  }
  return bytes;
}

bool LevelDescriptionIO::Decode(std::string_view bytes, LevelToolData& out, std::string* error) {
  std::string text;
  std::string reason;
  if (!engine::IsGzip(bytes)) return Fail(error, "not a level description: the bytes are not gzip data");
  // The size limit goes into the inflating itself, so a small file cannot expand without bound
  // before its text is looked at.
  if (!engine::GzipDecompress(bytes, text, &reason, LevelLimits::kMaxTextBytes)) {
    return Fail(error, "not a level description: " + reason);
  }
  LevelToolData data;
  if (!LevelToolDataJson::FromText(text, data, &reason)) return Fail(error, reason);
  if (!LevelDescriptionCheck::Check(data, &reason)) return Fail(error, "malformed level description: " + reason);
  out = std::move(data);
  return true;
}

bool LevelDescriptionIO::ReadFile(const std::filesystem::path& path, LevelToolData& out, std::string* error) {
  std::string bytes;
  std::string reason;
  // ReadBytes puts the path into its own messages and gets the caller's error directly. Decode
  // knows no path, so its reason is prefixed below.
  if (!ReadBytes(path, bytes, error)) return false;
  if (!Decode(bytes, out, &reason)) return Fail(error, Quoted(path) + ": " + reason);
  return true;
}

bool LevelDescriptionIO::WriteFile(const std::filesystem::path& path, const LevelToolData& data, std::string* error) {
  const std::string bytes = Encode(data);
  if (bytes.empty()) return Fail(error, "could not compress the level description for " + Quoted(path));
  return WriteBytes(path, bytes, error);
}

bool LevelDescriptionIO::ReadBytes(const std::filesystem::path& path, std::string& out, std::string* error) {
  // With an error code given, status does not throw. A path whose status cannot be determined ends
  // up in the "there is no" message.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return Fail(error, "there is no level description file " + Quoted(path));
  if (std::filesystem::is_directory(status)) return Fail(error, Quoted(path) + " is a folder, not a level description");

  // Cleared so that the message below does not show a value left by some earlier call.
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return Fail(error, "could not open " + Quoted(path) + ": " + std::strerror(errno));
  std::string bytes;
  char buffer[64 << 10];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    // Compared by subtraction, which cannot wrap because the bytes kept never exceed the limit.
    // Sixteen full buffers of 64 KiB make exactly 1 MiB and are accepted; one more byte is
    // refused.
    if (got > kMaxFileBytes - bytes.size()) {
      return Fail(error, Quoted(path) + " is larger than " + std::to_string(kMaxFileBytes >> 20) +
                             " MiB, too large for a level description");
    }
    bytes.append(buffer, got);
    // A short read means either the end of the file or an error, and ferror after the loop tells
    // which.
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) return Fail(error, "could not read " + Quoted(path) + ": " + std::strerror(errno));
  out = std::move(bytes);
  return true;
}

bool LevelDescriptionIO::WriteBytes(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // The temporary file lies in the target's folder, so the rename stays within one file system.
  // The random suffix keeps two writers of the same target from sharing it.
  std::filesystem::path temporary = path;
  temporary += ".tmp" + std::to_string(std::random_device{}());
  auto failAndClean = [&](const std::string& what) {
    // Copied before remove runs, since that may change errno.
    const std::string reason = std::strerror(errno);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Fail(error, what + ": " + reason);
  };

  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
  if (!file) return Fail(error, "could not create " + Quoted(temporary) + ": " + std::strerror(errno));
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0) {
    // Closed before it is removed, because some systems refuse to delete an open file.
    file.reset();
    return failAndClean("could not write " + Quoted(temporary));
  }
#if defined(__unix__) || defined(__APPLE__)
  // On disk before the rename, so a power cut leaves the old file or the new one.
  if (fsync(fileno(file.get())) != 0) {
    file.reset();
    return failAndClean("could not write " + Quoted(temporary));
  }
#endif
  // Releasing the pointer keeps the deleter from closing the file a second time. The result
  // counts, as a write error may show up only on closing.
  if (std::fclose(file.release()) != 0) return failAndClean("could not write " + Quoted(temporary));

  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Fail(error, "could not replace " + Quoted(path) + ": " + ec.message());
  }
  return true;
}

}  // namespace game

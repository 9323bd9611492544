/*
 * Turns resource paths into full paths under one root, and probes, reads or lists what lies there.
 * Exists, ReadBytes and ListFolder put the path through IsSafePath before they use FullPath, which
 * joins without checking. The override root is the state kept between calls; Root looks at it and
 * at the environment again each time, so a change shows at the next access. Failures come back as
 * false or an empty list, with the reason in the optional error text.
 */
#include "engine/platform/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {
namespace {

#ifdef PLANKDROP_ASSETS_DIR
constexpr const char* kBuiltInRoot = PLANKDROP_ASSETS_DIR;
#else
constexpr const char* kBuiltInRoot = "";
#endif
constexpr size_t kReadChunk = 16 * 1024;

// Built on first use, so SetRoot also works when called while other static objects are still being
// set up.
std::string& RootOverride() {
  static std::string root;
  return root;
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Goes through char8_t because a path built from plain char is read in the platform's narrow
// encoding, which on Windows need not be UTF-8.
std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::string Resources::Root() {
  if (!RootOverride().empty()) return RootOverride();
  // A variable that is set but empty counts as unset.
  if (const char* fromEnvironment = std::getenv("PLANKDROP_ASSETS"); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  return kBuiltInRoot;
}

void Resources::SetRoot(std::string root) { RootOverride() = std::move(root); }

// Judges the text alone and does not look at the disk. An empty path passes: ListFolder takes it
// as the root itself, while Exists and ReadBytes turn it away on their own.
bool Resources::IsSafePath(const std::string& resourcePath, std::string* error) {
  const auto refuse = [&](const char* why) {
    SetError(error, "resource path \"" + resourcePath + "\" refused: " + why);
    return false;
  };
  // SDL gets the path as a C string, which would end at the NUL and so name another file than the
  // one checked.
  if (resourcePath.find('\0') != std::string::npos) return refuse("it contains a NUL byte");
  if (!resourcePath.empty() && (resourcePath[0] == '/' || resourcePath[0] == '\\')) {
    return refuse("it is absolute");
  }
  if (resourcePath.size() >= 2 && resourcePath[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(resourcePath[0]))) {
    return refuse("it names a drive");
  }
  // Both separators count, so that a Windows-style path cannot climb out either.
  size_t start = 0;
  // Compares whole segments: "a/../b" splits into "a", ".." and "b" and is refused at the second,
  // while "a..b" is one segment and passes.
  while (start <= resourcePath.size()) {
    size_t end = resourcePath.find_first_of("/\\", start);
    if (end == std::string::npos) end = resourcePath.size();
    if (resourcePath.compare(start, end - start, "..") == 0) return refuse("it climbs out of the root with \"..\"");
    start = end + 1;
  }
  return true;
}

std::string Resources::FullPath(const std::string& resourcePath) {
  std::string root = Root();
  // Without a root the path goes on unchanged.
  if (root.empty()) return resourcePath;
  if (resourcePath.empty()) return root;
  if (root.back() != '/' && root.back() != '\\') root += '/';
  return root + resourcePath;
}

bool Resources::Exists(const std::string& resourcePath) {
  if (resourcePath.empty() || !IsSafePath(resourcePath, nullptr)) return false;
  // Opening rather than a file-system query, so that packaged assets answer the same way.
  SDL_RWops* file = SDL_RWFromFile(FullPath(resourcePath).c_str(), "rb");
  if (!file) return false;
  SDL_RWclose(file);
  return true;
}

bool Resources::ReadBytes(const std::string& resourcePath, std::string& out, std::string* error) {
  out.clear();
  if (resourcePath.empty()) {
    SetError(error, "empty resource path");
    return false;
  }
  if (!IsSafePath(resourcePath, error)) return false;
  SDL_RWops* file = SDL_RWFromFile(FullPath(resourcePath).c_str(), "rb");
  if (!file) {
    SetError(error, "cannot open resource \"" + resourcePath + "\": " + SDL_GetError());
    return false;
  }
  const Sint64 size = SDL_RWsize(file);
  // A negative size means unknown: nothing is reserved, and the length check after the loop is
  // skipped.
  if (size > 0) out.reserve(static_cast<size_t>(size));
  char chunk[kReadChunk];
  for (;;) {
    const size_t got = SDL_RWread(file, chunk, 1, sizeof chunk);
    if (got == 0) break;
    out.append(chunk, got);
  }
  SDL_RWclose(file);
  // SDL_RWread reports an error and the end alike; a known size tells a short read apart.
  if (size >= 0 && out.size() != static_cast<size_t>(size)) {
    out.clear();
    SetError(error, "short read of resource \"" + resourcePath + "\"");
    return false;
  }
  return true;
}

std::vector<std::string> Resources::ListFolder(const std::string& resourcePath, std::string* error) {
  std::vector<std::string> names;
  if (!IsSafePath(resourcePath, error)) return names;
  std::error_code ec;
  std::filesystem::directory_iterator it(PathFromUtf8(FullPath(resourcePath)), ec);
  if (ec) {
    SetError(error, "cannot list resource folder \"" + resourcePath + "\": " + ec.message());
    return names;
  }
  // A failing increment sets ec and turns the iterator into the end, so the loop stops and the
  // check below sees the error.
  for (const auto end = std::filesystem::directory_iterator(); it != end; it.increment(ec)) {
    names.push_back(Utf8FromPath(it->path().filename()));
  }
  if (ec) {
    // A half-read folder is not handed out as if it were complete.
    names.clear();
    SetError(error, "cannot list resource folder \"" + resourcePath + "\": " + ec.message());
    return names;
  }
  // Directory order is unspecified; sorting gives callers the same order on every run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine

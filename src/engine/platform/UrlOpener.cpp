/*
 * Checks web addresses and hands the accepted ones to the system's browser. Open refuses what
 * IsOpenable rejects, then records the address, and starts Launch only when the browser is
 * switched on. Launch goes through SDL on Android and through an xdg-open child process elsewhere.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/util/Log.h"

#if defined(__ANDROID__)
#include <SDL.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

namespace engine {
namespace {

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char want, char got) { return std::tolower(static_cast<unsigned char>(got)) == want; });
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  if (url.size() > MaxLength) return false;
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  // A host must follow the scheme.
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  // Bytes from 0x80 up fail whether char is signed (negative, so not above a space) or unsigned
  // (not below 0x7f).
  return std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Error("[UrlOpener] refused to open '" + url.substr(0, 200) + "': only http and https addresses up to " +
               std::to_string(MaxLength) + " characters open");
    return false;
  }
  // Recorded before the launch, so an address whose opener fails to start is listed too.
  requests_.push_back(url);
  if (!launchBrowser_) {
    Log::Info("[UrlOpener] open " + url + " (not launched in this run)");
    return true;
  }
  Log::Info("[UrlOpener] open " + url);
  return Launch(url);
}

#if defined(__ANDROID__)
bool UrlOpener::Launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Error(std::string("[UrlOpener] cannot open the address: ") + SDL_GetError());
  return false;
}
#else
bool UrlOpener::Launch(const std::string& url) {
  // An argument vector, never a shell: the address cannot run anything.
  std::string program = "xdg-open";
  // argv wants writable char pointers, hence the local copies, which live until the spawn call
  // returns.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself rather than setting errno. Success means that the opener was
  // started, not that a page was shown.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("[UrlOpener] cannot start xdg-open (error " + std::to_string(error) + ")");
    return false;
  }
  // The opener hands the address on and ends; someone must collect it so no zombie stays behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
#endif

}  // namespace engine

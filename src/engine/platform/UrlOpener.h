#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a web address in the system's browser. Only http and https addresses of a sane length are
// opened; anything else is refused with a log line. Until a run asks for the browser (a desktop
// window), a request is only logged and listed, so headless runs and tests never start one.
class UrlOpener {
 public:
  static constexpr std::size_t MaxLength = 2048;

  // An http or https address with a host, of printable characters without spaces.
  static bool IsOpenable(std::string_view url);
  // True when the address was accepted (and, with the browser on, its opener started).
  static bool Open(const std::string& url);

  static void SetLaunchBrowser(bool launch) { launchBrowser_ = launch; }
  static bool LaunchesBrowser() { return launchBrowser_; }
  // Every accepted address since the start or the last Clear, oldest first.
  static const std::vector<std::string>& Requests() { return requests_; }
  static void ClearRequests() { requests_.clear(); }

 private:
  static bool Launch(const std::string& url);

  static inline bool launchBrowser_ = false;
  static inline std::vector<std::string> requests_;
};

}  // namespace engine

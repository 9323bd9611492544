#pragma once
#include <cstddef>
#include <string>

namespace engine {

// One bounded HTTP GET. Only http and https URLs are fetched; redirects are not followed, the whole
// exchange (connect and transfer) is cut off after `timeoutMs`, and a body past `maxBytes` fails it.
class HttpGet {
 public:
  struct Result {
    bool ok = false;
    long status = 0;     // the HTTP status, 0 when none came
    std::string body;    // the answer's body when ok
    std::string error;   // why not, when not ok
  };
  struct Limits {
    long timeoutMs = 3000;
    std::size_t maxBytes = 256 * 1024;
  };

  HttpGet() = delete;

  // The HTTP client's one-time set-up, which is not thread-safe: call it on the main thread before a
  // worker fetches. Fetch calls it too, for a caller with no other thread.
  static void Init();
  // Blocks for at most the timeout, so callers run it on a worker thread. Thread-safe after Init.
  static Result Fetch(const std::string& url, const Limits& limits);
  // True for "http://..." and "https://..." in any letter case.
  static bool IsHttpUrl(const std::string& text);
};

}  // namespace engine

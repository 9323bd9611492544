/*
 * Runs one blocking GET through libcurl and turns the outcome into a Result. Fetch checks the
 * scheme, sets up a fresh handle and lets libcurl push the body piece by piece into Write, which
 * collects it through a Sink. The body is handed over only after a 2xx status; other endings fill
 * in the error text. The one thing calls share is libcurl's global set-up, guarded by a once_flag.
 */
#include "engine/net/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {
namespace {

// Carries state between Fetch and Write; tooLarge records why Write stopped, which libcurl's own
// result code does not tell.
struct Sink {
  std::string* body;
  std::size_t maxBytes;
  bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  // Tested before appending, so the body stays within the limit: with 8 of 10 bytes held, a piece
  // of 2 fits and a piece of 3 ends the transfer.
  if (sink->body->size() + bytes > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // tells libcurl to stop the transfer
  }
  sink->body->append(data, bytes);
  return bytes;
}

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const std::string p(prefix);
  if (text.size() < p.size()) return false;
  return std::equal(p.begin(), p.end(), text.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

void HttpGet::Init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HttpGet::IsHttpUrl(const std::string& text) {
  return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

HttpGet::Result HttpGet::Fetch(const std::string& url, const Limits& limits) {
  Result result;
  if (!IsHttpUrl(url)) {
    result.error = "only http:// and https:// URLs are fetched, not '" + url + "'";
    return result;
  }
  Init();
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "the HTTP client could not start";
    return result;
  }
  std::string body;
  Sink sink{&body, limits.maxBytes};
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect answer therefore arrives as a 3xx status and ends as an error in the status check
  // below.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Signals cannot reach a worker thread safely; timeouts are kept by libcurl's own clock.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMs);
  // Refuses early when the server announces its length; the count in Write covers answers that
  // announce none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  const CURLcode code = curl_easy_perform(curl);
  // Must be read before the cleanup, which frees the handle.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  // Comes first because a stop from Write reaches here as a general write error, which would
  // otherwise hide the real reason.
  if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.error = "no answer within " + std::to_string(limits.timeoutMs) + " ms";
  } else if (code != CURLE_OK) {
    result.error = message[0] ? std::string(message) : std::string(curl_easy_strerror(code));
  } else if (result.status < 200 || result.status > 299) {
    result.error = "HTTP status " + std::to_string(result.status);
  } else {
    result.ok = true;
    result.body = std::move(body);
  }
  return result;
}

}  // namespace engine

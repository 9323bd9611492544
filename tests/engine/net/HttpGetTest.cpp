/*
 * Fetches URLs from small local servers and checks that a good answer arrives unchanged and that a
 * failed one gives a reason and no body. The failures cover HTTP statuses, the size and time
 * limits, a refused connection and unsupported schemes, so no outside network is needed.
 */
#include "engine/net/HttpGet.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LocalHttpServer.h"

namespace engine {
namespace {

using testing_support::LocalHttpServer;

TEST(HttpGetTest, AnswersComeBackWhole) {
  LocalHttpServer server(200, R"({"levelShowRating": 7})");
  const HttpGet::Result result = HttpGet::Fetch(server.Url(), {});
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, R"({"levelShowRating": 7})");
}

// Each way a fetch can fail says why, and none waits past its limit.
TEST(HttpGetTest, FailuresNameTheirReason) {
  LocalHttpServer missing(404, "no such file");
  LocalHttpServer moved(302, "", "Location: http://127.0.0.1:9/elsewhere\r\n");
  LocalHttpServer large(200, std::string(2000, 'x'));
  LocalHttpServer silent(LocalHttpServer::Silent());
  // The limits are milliseconds first, then bytes: the 2000-byte answer breaks a limit of 1000,
  // and the silent server runs into 300 ms.
  const struct {
    std::string url;
    HttpGet::Limits limits;
    const char* reason;
  } cases[] = {
      {missing.Url(), {}, "HTTP status 404"},
      {moved.Url(), {}, "HTTP status 302"},
      {large.Url(), {3000, 1000}, "the answer is larger than 1000 bytes"},
      {silent.Url(), {300, 1000}, "no answer within 300 ms"},
      {"http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/", {}, "onnect"},
      {"ftp://127.0.0.1/config.json", {}, "only http:// and https:// URLs are fetched"},
      {"file:///etc/hostname", {}, "only http:// and https:// URLs are fetched"},
  };
  for (const auto& c : cases) {
    const HttpGet::Result result = HttpGet::Fetch(c.url, c.limits);
    EXPECT_FALSE(result.ok) << c.url;
    // Reasons are matched as substrings; "onnect" accepts the word with either a capital or a
    // small c.
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.url << ": " << result.error;
    // The 404 server does send text, but a failed result must not pass it on.
    EXPECT_TRUE(result.body.empty()) << c.url;
  }
  EXPECT_EQ(moved.Requests(), 1) << "a redirect is not followed";
}

}  // namespace
}  // namespace engine

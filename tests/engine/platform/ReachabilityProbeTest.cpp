/*
 * Tests both halves of the reachability probe: reading a list of endpoints, and connecting to
 * them. Connections go only to this machine, to a listener the test opens itself and to a port it
 * has just closed, so the result does not depend on an outside network. ConnectAny returns the
 * answer directly, while Start delivers it through a future.
 */
#include "engine/platform/ReachabilityProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/LocalListener.h"

namespace engine {
namespace {

using Endpoint = ReachabilityProbe::Endpoint;

// A port on this machine that nobody listens on: one the system just gave out and took back.
uint16_t ClosedPort() {
  testsupport::LocalListener listener;
  const uint16_t port = listener.port();
  listener.Close();
  return port;
}

TEST(ReachabilityProbe, ReadsNumericEndpointsOnly) {
  std::vector<Endpoint> endpoints;
  std::string error;
  ASSERT_TRUE(ReachabilityProbe::ParseEndpoints("127.0.0.1:53,[::1]:8080", endpoints, &error)) << error;
  EXPECT_EQ(endpoints, (std::vector<Endpoint>{{"127.0.0.1", 53}, {"::1", 8080}}));

  struct Case {
    std::string text;
    std::string error;
  };
  // The port cases sit on both sides of the range: 65536 is one more than 16 bits can hold and
  // must not wrap to 0. A trailing comma leaves an empty last entry, which is an error too.
  const Case cases[] = {
      {"127.0.0.1", "'127.0.0.1' is not HOST:PORT"},
      {"127.0.0.1:0", "'127.0.0.1:0' needs a port from 1 to 65535"},
      {"127.0.0.1:65536", "'127.0.0.1:65536' needs a port from 1 to 65535"},
      {"127.0.0.1:8o", "'127.0.0.1:8o' needs a port from 1 to 65535"},
      {"localhost:80", "'localhost' is not a numeric IPv4 or IPv6 address"},
      {"::1:80", "'::1:80' is not HOST:PORT"},
      {"[::1]80", "'[::1]80' is not [IPv6]:PORT"},
      {"127.0.0.1:80,", "'' is not HOST:PORT"},
      {"", "'' is not HOST:PORT"},
      {"1.1.1.1:1,1.1.1.1:2,1.1.1.1:3,1.1.1.1:4,1.1.1.1:5,1.1.1.1:6,1.1.1.1:7,1.1.1.1:8,1.1.1.1:9", "at most 8 endpoints"},
  };
  for (const Case& c : cases) {
    // A known entry goes in first, which exposes a parser that fills the list as it reads: with
    // nine endpoints, eight good ones come before the error.
    endpoints = {{"kept", 1}};
    error.clear();
    EXPECT_FALSE(ReachabilityProbe::ParseEndpoints(c.text, endpoints, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(endpoints, (std::vector<Endpoint>{{"kept", 1}})) << "a bad list leaves the old one";
  }
}

// A refused connection makes its socket writable just as a completed one does; only the latter is
// an answer.
TEST(ReachabilityProbe, CountsOnlyConnectionsThatComplete) {
  testsupport::LocalListener listener;
  ASSERT_TRUE(listener.listening());
  const Endpoint open{"127.0.0.1", listener.port()};
  const Endpoint closed{"127.0.0.1", ClosedPort()};

  EXPECT_TRUE(ReachabilityProbe::ConnectAny({open}, 3));
  EXPECT_FALSE(ReachabilityProbe::ConnectAny({closed}, 3));
  EXPECT_TRUE(ReachabilityProbe::ConnectAny({closed, open}, 3)) << "any one answer will do";
  // With no endpoints nobody can answer, so the result is false.
  EXPECT_FALSE(ReachabilityProbe::ConnectAny({}, 3));

  std::future<bool> worker = ReachabilityProbe::Start({closed}, 3);
  // get has no time limit of its own, so the test first makes sure that the worker is done.
  ASSERT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_FALSE(worker.get());
  worker = ReachabilityProbe::Start({open}, 3);
  ASSERT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(worker.get());
}

}  // namespace
}  // namespace engine

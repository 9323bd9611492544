#pragma once
#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whether the network is reachable, asked by connecting to chosen TCP endpoints. Only numeric
// addresses are taken, so a probe never waits on a name lookup, and a connection counts only once
// the handshake has really completed: a refused or unanswered one is no answer.
class ReachabilityProbe {
 public:
  struct Endpoint {
    std::string host;  // numeric IPv4 or IPv6
    uint16_t port = 0;
    bool operator==(const Endpoint&) const = default;
  };
  static constexpr size_t MaxEndpoints = 8;

  // "HOST:PORT" or "[IPv6]:PORT"; false with the reason in `error`.
  static bool ParseEndpoint(std::string_view text, Endpoint& out, std::string* error);
  // Endpoints joined by commas, at least one and at most MaxEndpoints.
  static bool ParseEndpoints(std::string_view text, std::vector<Endpoint>& out, std::string* error);

  // Connects to every endpoint at once; true as soon as one connection completes, false when none
  // has within `timeoutSeconds` of wall time. Blocks the calling thread.
  static bool ConnectAny(const std::vector<Endpoint>& endpoints, double timeoutSeconds);
  // ConnectAny on a worker thread; the future is ready within the timeout.
  static std::future<bool> Start(std::vector<Endpoint> endpoints, double timeoutSeconds);
};

}  // namespace engine

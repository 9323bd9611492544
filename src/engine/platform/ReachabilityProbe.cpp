/*
 * Parses numeric endpoints and tests whether any of them accepts a TCP connection. ConnectAny
 * starts non-blocking connects to the endpoints in turn, then polls the unfinished ones against a
 * shared deadline until one succeeds, all have failed or time runs out. Sockets live only within
 * that call, and Start runs it on another thread with its own copy of the list.
 */
#include "engine/platform/ReachabilityProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

namespace engine {
namespace {

// The storage is large enough for either address family; length is the size of the one actually
// filled in, as connect expects.
struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

// Tries IPv4 first, then IPv6. inet_pton takes numeric text only, so a host name gives false here
// and no lookup is made. htons puts the port in network byte order.
bool ToAddress(const ReachabilityProbe::Endpoint& endpoint, Address& out) {
  out = {};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&out.storage);
  if (inet_pton(AF_INET, endpoint.host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(endpoint.port);
    out.length = sizeof(sockaddr_in);
    return true;
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&out.storage);
  if (inet_pton(AF_INET6, endpoint.host.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(endpoint.port);
    out.length = sizeof(sockaddr_in6);
    return true;
  }
  return false;
}

// A socket whose connection is under way, or -1 when it could not start. `done` tells whether it
// already completed (a connect to this very machine may finish at once).
int StartConnect(const Address& address, bool& done) {
  done = false;
  const int fd = socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0) {
    done = true;
    return fd;
  }
  // The normal result for a non-blocking connect: the handshake goes on and poll reports its end.
  // Any other error closes the socket here, so -1 leaves the caller nothing to release.
  if (errno == EINPROGRESS) return fd;
  close(fd);
  return -1;
}

// Writable is not connected: a refused connection is writable too, with its error pending.
bool Completed(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// "'text' why", built by appending: gcc 12 warns falsely on a literal added to a string here.
std::string Quoted(std::string_view text, std::string_view why) {
  std::string message;
  message.reserve(text.size() + why.size() + 3);
  message += '\'';
  message.append(text);
  message += "' ";
  message.append(why);
  return message;
}

}  // namespace

bool ReachabilityProbe::ParseEndpoint(std::string_view text, Endpoint& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::string_view host;
  std::string_view port;
  // Brackets separate the colons of an IPv6 address from the one before the port: "[::1]:443"
  // gives host "::1" and port "443".
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return fail(Quoted(text, "is not [IPv6]:PORT"));
    }
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const size_t colon = text.rfind(':');
    // A second colon is refused, because in "::1:80" the port could not be told from the address.
    if (colon == std::string_view::npos || text.find(':') != colon) {
      return fail(Quoted(text, "is not HOST:PORT"));
    }
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  unsigned number = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
  // from_chars stops at the first character that is not a digit, so the comparison with the end
  // rejects "80x". Numbers too large for unsigned are reported through ec.
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || number == 0 || number > 65535) {
    return fail(Quoted(text, "needs a port from 1 to 65535"));
  }
  Endpoint endpoint{std::string(host), static_cast<uint16_t>(number)};
  Address address;
  // The conversion serves only as a check and its result is dropped. out is written after it, so a
  // failed parse leaves it unchanged.
  if (!ToAddress(endpoint, address)) return fail(Quoted(host, "is not a numeric IPv4 or IPv6 address"));
  out = std::move(endpoint);
  return true;
}

bool ReachabilityProbe::ParseEndpoints(std::string_view text, std::vector<Endpoint>& out, std::string* error) {
  std::vector<Endpoint> parsed;
  // Each piece between commas must be a full endpoint, so empty text, a doubled comma and a
  // trailing comma all fail. out is replaced only when the whole list is good.
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    Endpoint endpoint;
    if (!ParseEndpoint(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start),
                       endpoint, error)) {
      return false;
    }
    parsed.push_back(std::move(endpoint));
    if (parsed.size() > MaxEndpoints) {
      if (error) *error = "at most " + std::to_string(MaxEndpoints) + " endpoints";
      return false;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  out = std::move(parsed);
  return true;
}

bool ReachabilityProbe::ConnectAny(const std::vector<Endpoint>& endpoints, double timeoutSeconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  std::vector<pollfd> pending;
  bool reached = false;
  for (const Endpoint& endpoint : endpoints) {
    Address address;
    // An endpoint that cannot be converted or started is passed over. If none is left pending, the
    // answer is false at once, without waiting for the timeout.
    if (!ToAddress(endpoint, address)) continue;
    bool done = false;
    const int fd = StartConnect(address, done);
    if (fd < 0) continue;
    if (done) {
      reached = true;
      close(fd);
      break;
    }
    pending.push_back({fd, POLLOUT, 0});
  }
  while (!reached && !pending.empty()) {
    // Worked out anew on each pass, so refusals and interrupted polls do not extend the wait: with
    // a timeout of 2 seconds and a refusal after 300 ms, the next poll gets about 1700 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    const int ready = poll(pending.data(), pending.size(), static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    for (size_t i = 0; i < pending.size();) {
      // The index moves on only past untouched entries, because erasing brings the next one to the
      // same position. poll reports errors and hang-ups unasked, so failed connections are also
      // closed and removed here.
      if (pending[i].revents == 0) {
        ++i;
        continue;
      }
      reached = reached || Completed(pending[i].fd);
      close(pending[i].fd);
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Connections still under way after a success or a timeout are abandoned here; those already
  // settled were closed when they were removed.
  for (const pollfd& p : pending) close(p.fd);
  return reached;
}

std::future<bool> ReachabilityProbe::Start(std::vector<Endpoint> endpoints, double timeoutSeconds) {
  // The list is moved into the lambda because the task outlives this call. A future from
  // std::async waits in its destructor, so dropping the result early can block until the probe
  // ends.
  return std::async(std::launch::async, [endpoints = std::move(endpoints), timeoutSeconds] {
    return ConnectAny(endpoints, timeoutSeconds);
  });
}

}  // namespace engine

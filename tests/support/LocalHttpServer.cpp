/*
 * Runs a one-thread HTTP responder on loopback for client tests. The constructor binds and
 * listens, then starts Serve, which takes connections one at a time, reads the request headers,
 * sends the fixed reply and closes. Silent connections are parked in held_ until destruction. The
 * destructor raises stop_ and joins the thread before it touches the sockets.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace testing_support {
namespace {

int BoundSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("no socket");
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname below then reports the number it chose.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot bind 127.0.0.1");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// Other codes keep their number with a generic phrase: 500 gives "HTTP/1.1 500 Status".
const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Reply reply) : reply_(std::move(reply)) {
  // Listening begins before the thread exists, so a client may connect as soon as the constructor
  // returns and wait in the queue.
  listener_ = BoundSocket(port_);
  ::listen(listener_, 8);
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  // Serve uses listener_ and held_ without a lock, so they may be closed only after the join.
  thread_.join();
  for (const int fd : held_) ::close(fd);
  ::close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::UnusedPort() {
  int port = 0;
  ::close(BoundSocket(port));
  return port;
}

void LocalHttpServer::Serve() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms limit lets an idle loop notice stop_ soon.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    // Counted on accept, so silent or incomplete requests count too.
    ++requests_;
    if (reply_.silent) {
      held_.push_back(client);
      continue;
    }
    // The request is read up to its blank line (bounded), so the client is not reset mid-send.
    std::string request;
    char buffer[4096];
    // With 100 waits of 20 ms, a client that sends nothing is answered after about 2 s.
    for (int tries = 0; tries < 100 && request.find("\r\n\r\n") == std::string::npos; ++tries) {
      pollfd readable{client, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    const std::string answer = "HTTP/1.1 " + std::to_string(reply_.status) + " " + Reason(reply_.status) +
                               "\r\nContent-Type: application/json\r\nContent-Length: " +
                               std::to_string(reply_.body.size()) + "\r\nConnection: close\r\n" + reply_.headers +
                               "\r\n" + reply_.body;
    size_t sent = 0;
    while (sent < answer.size()) {
      // send may take only part of the answer, hence the loop; MSG_NOSIGNAL turns a vanished
      // client into an error instead of a fatal SIGPIPE.
      const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    ::shutdown(client, SHUT_WR);
    ::close(client);
  }
}

}  // namespace testing_support

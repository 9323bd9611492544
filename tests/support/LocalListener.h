#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace testsupport {

// A TCP port on 127.0.0.1 that a test listens on, never anything beyond this machine. Accept()
// takes the waiting connections and closes them, so a long test never fills the queue; Close()
// stops listening, after which a connect is refused. Port 0 asks for any free port.
class LocalListener {
 public:
  explicit LocalListener(uint16_t wanted = 0) { Listen(wanted); }
  ~LocalListener() { Close(); }
  LocalListener(const LocalListener&) = delete;
  LocalListener& operator=(const LocalListener&) = delete;

  bool Listen(uint16_t wanted) {
    Close();
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    const int on = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(wanted);
    socklen_t length = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      Close();
      return false;
    }
    port_ = ntohs(address.sin_port);
    return true;
  }
  void Accept() {
    if (fd_ < 0) return;
    for (int client; (client = accept(fd_, nullptr, nullptr)) >= 0;) {
      close(client);
      ++accepted_;
    }
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  bool listening() const { return fd_ >= 0; }
  uint16_t port() const { return port_; }
  int accepted() const { return accepted_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  int accepted_ = 0;
};

}  // namespace testsupport

#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// A tiny HTTP server on 127.0.0.1 at a port the system picks, answering every request with the same
// reply on its own thread. A silent server accepts connections and never answers, so a client's
// timeout can be seen. It stops, closing every connection, when destroyed.
class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string headers;  // extra header lines, each ending in "\r\n"
    bool silent = false;
  };

  explicit LocalHttpServer(Reply reply);
  LocalHttpServer(int status, std::string body, std::string headers = {})
      : LocalHttpServer(Reply{status, std::move(body), std::move(headers), false}) {}
  static Reply Silent() { return Reply{200, {}, {}, true}; }
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path = "/config.json") const;
  int Requests() const { return requests_.load(); }

  // A 127.0.0.1 port that was free a moment ago and that nobody listens on.
  static int UnusedPort();

 private:
  void Serve();

  Reply reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace testing_support

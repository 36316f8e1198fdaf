// A tiny HTTP server on 127.0.0.1 for the HTTP client's tests, on its own thread.
//   /ok -> 200 "hello"            /missing -> 404          /silent -> never answers
//   /big -> 2 MiB with a length   /big-stream -> 2 MiB, no length given
//   /to-file -> redirect to a file: URL
// and any path given to route(): 200 with its body, after its delay.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class HttpTestServer {
 public:
  HttpTestServer();
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  std::string url(const std::string& path) const;
  int requests() const { return requests_.load(); }
  // Answers `path` with 200 and `body`, `delay` after the request came in.
  void route(const std::string& path, std::string body,
             std::chrono::milliseconds delay = std::chrono::milliseconds(0));

 private:
  struct Route {
    std::string body;
    std::chrono::milliseconds delay;
  };
  struct Delayed {
    int fd;
    std::chrono::steady_clock::time_point at;
    std::string response;
  };
  void serve();
  void answer(int fd);
  void sendDue();

  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  std::vector<int> silent_;
  std::mutex routesMutex_;
  std::map<std::string, Route> routes_;
  std::vector<Delayed> delayed_;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace testing_support

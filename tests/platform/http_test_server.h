// A tiny HTTP server on 127.0.0.1 for the HTTP client's tests, on its own thread.
//   /ok -> 200 "hello"            /missing -> 404          /silent -> never answers
//   /big -> 2 MiB with a length   /big-stream -> 2 MiB, no length given
//   /to-file -> redirect to a file: URL
#pragma once

#include <atomic>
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

 private:
  void serve();
  void answer(int fd);

  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  std::vector<int> silent_;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace testing_support

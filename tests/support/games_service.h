// The games service for the game's tests: the real spudrun-server (beside spudrun, found through
// SPUDRUN_BINARY_DIR) started on a free loopback port with a SQLite file of the test's own, ready
// once it tells the time, stopped (SIGTERM, SIGKILL after five seconds) when the test is done;
// and a small client for what a test asks it directly. Every wait is bounded and says what it
// waited for.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/http.h"

extern char** environ;

namespace testing_support {

// A TCP port on 127.0.0.1 that was free when asked (nothing listens on it then).
inline int freeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  close(s);
  return ntohs(a.sin_port);
}

struct ServiceAnswer {
  int status = 0;
  nlohmann::json body;
};

// Blocking requests for the test itself (never the game's frames), each bounded.
class ServiceClient {
 public:
  ServiceClient() { log_.setEcho(false); }
  ServiceAnswer get(const std::string& url, std::chrono::seconds limit = std::chrono::seconds(15)) {
    const platform::HttpHandle h = http_.get(url, {.timeoutMs = 10000, .maxBytes = 1 << 20});
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!h->done() && std::chrono::steady_clock::now() < deadline) {
      http_.poll();
      http_.wait(20);
    }
    ServiceAnswer a;
    if (!h->done()) return a;
    a.status = h->status();
    a.body = nlohmann::json::parse(h->text(), nullptr, false);
    return a;
  }

 private:
  platform::Log log_;
  platform::CurlHttp http_{log_};
};

class GamesService {
 public:
  // `port` 0: a free one. `extra`: more of the server's arguments.
  GamesService(const std::filesystem::path& folder, std::vector<std::string> extra = {},
               int port = 0)
      : port_(port ? port : freeLoopbackPort()), errors_(folder / "server.err") {
    const char* dir = std::getenv("SPUDRUN_BINARY_DIR");
    std::vector<std::string> args = {std::string(dir ? dir : "build/release") + "/spudrun-server",
                                     "--host",
                                     "127.0.0.1",
                                     "--port",
                                     std::to_string(port_),
                                     "--db",
                                     (folder / "service.sqlite3").string(),
                                     "--workers",
                                     "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    if (posix_spawn(&pid_, raw[0], &files, nullptr, raw.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    if (pid_ <= 0) {
      ADD_FAILURE() << "cannot start " << args[0];
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && running()) {
      if (ServiceClient().get(url("/v1/time"), std::chrono::seconds(2)).status == 200) {
        ready_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "spudrun-server did not tell the time on port " << port_ << " within 20 s:\n"
                  << log();
  }
  ~GamesService() { stop(); }
  GamesService(const GamesService&) = delete;
  GamesService& operator=(const GamesService&) = delete;

  bool ready() const { return ready_; }
  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return base() + path; }
  std::string log() const {
    std::ifstream in(errors_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The board's rows as the service has them.
  nlohmann::json leaders() const {
    const ServiceAnswer a = ServiceClient().get(url("/v1/leaders?limit=100"));
    EXPECT_EQ(a.status, 200) << "GET /v1/leaders";
    return a.body.is_object() && a.body.contains("leaders") ? a.body["leaders"]
                                                            : nlohmann::json::array();
  }

  void stop() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  bool running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
  }

  int port_;
  std::filesystem::path errors_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace testing_support

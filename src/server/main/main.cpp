// spudrun-server: the games service. Devices, verified runs, the world board, the time and the
// achievements over HTTP + JSON, on SQLite (a file) or Redis.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "server/api.h"
#include "server/http_server.h"
#include "server/options.h"
#include "server/redis_store.h"
#include "server/sqlite_store.h"
#include "server/verifier.h"

namespace {

// One line per call; the connection threads write at once.
class LineLog {
 public:
  void write(const std::string& line) {
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "spudrun-server: %s\n", line.c_str());
  }

 private:
  std::mutex mutex_;
};

}  // namespace

int main(int argc, char** argv) {
  auto parsed = server::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* why = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "spudrun-server: %s\n%s", why->c_str(), server::serverUsage().c_str());
    return 2;
  }
  const server::Options& o = std::get<server::Options>(parsed);
  if (o.help) {
    std::fputs(server::serverUsage().c_str(), stdout);
    return 0;
  }

  // SIGINT and SIGTERM stop the server from a thread of their own: blocked here, before any
  // other thread starts, so every thread inherits the mask.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  LineLog log;
  const auto logLine = [&log](const std::string& line) { log.write(line); };
  std::unique_ptr<server::Store> store;
  try {
    if (!o.redis.empty())
      store = std::make_unique<server::RedisStore>(o.redis,
                                                   "spudrun:", static_cast<std::size_t>(o.threads));
    else
      store = std::make_unique<server::SqliteStore>(o.db);
  } catch (const server::StoreError& e) {
    log.write(e.what());
    return 1;
  }
  const unsigned workers =
      o.workers ? o.workers : std::max(1u, std::thread::hardware_concurrency());
  server::Verifier verifier(workers, o.maxSteps ? o.maxSteps : server::kDefaultMaxSteps,
                            4 * static_cast<std::size_t>(workers));
  server::ApiOptions api;
  api.origin = o.origin;
  api.log = logLine;
  // Half the connection threads may wait for replays; the rest answer everything else.
  api.maxWaitingRuns = std::max(1, o.threads / 2);
  if (!o.rateLimits) api.addressRate = api.runRate = api.newDeviceRate = 0;
  server::Api handler(*store, verifier, api);
  server::HttpServer http(handler,
                          {.host = o.host, .port = o.port, .threads = o.threads, .log = logLine});
  std::string error;
  if (!http.bind(error)) {
    log.write(error);
    return 1;
  }
  log.write("listening on http://" + o.host + ":" + std::to_string(http.port()) + " (" +
            (o.redis.empty() ? "SQLite " + o.db : "Redis " + o.redis) + ", " +
            std::to_string(workers) + " replay workers)");
  std::thread signals([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    log.write("stopping");
    http.stop();
  });
  http.serve();
  // Stopped by other means than a signal: the waiting thread still needs one to end.
  pthread_kill(signals.native_handle(), SIGTERM);
  signals.join();
  return 0;
}

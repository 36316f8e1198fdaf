// The service's API, apart from any HTTP library: a request in, a response out. The HTTP layer
// (http_server.h) only moves bytes; the tests and the fuzz target call this directly too.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "server/rate_limit.h"
#include "server/store.h"
#include "server/verifier.h"

namespace social {
struct AchievementKind;
}

namespace server {

struct Request {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::string authorization;
  std::string origin;
  std::string body;
  std::string remote;  // the peer's address, the per-address limit's key
};

struct Response {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct ApiOptions {
  // The game's origin for CORS ("https://play.example"); empty: no cross-origin answers.
  std::string origin;
  // Requests a second per address, and at once.
  double addressRate = 20, addressBurst = 60;
  // Runs a second per device (one every five seconds), and at once (a queue sent after a day
  // offline).
  double runRate = 0.2, runBurst = 20;
  // New devices a second per address (one a minute), and at once.
  double newDeviceRate = 1.0 / 60, newDeviceBurst = 20;
  // How long a request waits for its replay before it is answered 503.
  std::chrono::milliseconds verifyWait{30000};
  // Runs that may wait for their replays at once, each holding a connection thread; past them a
  // run is answered 503 at once, so that a burst of runs leaves threads for the board's reads.
  int maxWaitingRuns = 16;
  // The time /v1/time tells, UTC (tests fix it).
  std::function<std::chrono::system_clock::time_point()> now = [] {
    return std::chrono::system_clock::now();
  };
  // Where failures of the store go (never a token or a code).
  std::function<void(const std::string&)> log;
};

class Api {
 public:
  Api(Store& store, Verifier& verifier, ApiOptions options);
  Response handle(const Request& request);
  // Runs waiting for their replays now.
  int waitingRuns() const { return waiting_.load(); }

 private:
  Response route(const Request& r);
  Response newDevice(const Request& r);
  Response postRun(const Request& r);
  Response leaders(const Request& r);
  Response around(const Request& r);
  Response runCode(const std::string& id);
  Response time();
  Response achievements(const Request& r);
  void cors(const Request& r, Response& out) const;

  Store& store_;
  Verifier& verifier_;
  ApiOptions options_;
  RateLimit byAddress_;
  RateLimit runsByDevice_;
  RateLimit newDevices_;
  std::atomic<int> waiting_{0};
};

// {"error":"…"} with the status.
Response errorResponse(int status, const std::string& message);
// Whether a claimed achievement holds: by the run's own replay where one run shows it (coins,
// score, a save-me), else by what the device's verified runs add up to (`tally`, the run
// included): items over all of them, runs over the last day.
bool claimHolds(const social::AchievementKind& kind, const Verdict& run, const Tally& tally);

// The SHA-256 under which a token is kept: a copy of the store gives no one a token.
std::string tokenHash(const std::string& token);

}  // namespace server

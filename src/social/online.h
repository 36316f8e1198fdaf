// The game's side of the games service: the device's token, the runs waiting to be sent, the
// world board, a run's code for a race, and the address of the service's time.
//
// Everything goes through the engine's HTTP service, polled each frame, one request at a time:
// no frame waits for the network. A run is queued in the progress store as its game over comes
// and leaves the queue only when the service has answered it: kept on a network failure, a
// refusal to serve now (429, 5xx) or an unknown token; dropped, once, when the service refuses
// the run itself (any other 4xx). A run answered after the game closed is sent again at the
// next launch, and the service keeps a device's same code once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/http.h"

namespace social {

// The queue keeps this many runs; past it the lowest score gives way (the board ranks a
// device by its best run).
inline constexpr std::size_t kMaxQueuedRuns = 50;

struct QueuedRun {
  std::string code;
  int score = 0;
  std::vector<std::string> achievements;  // unlocked by this run's game over
};

struct WorldRow {
  std::int64_t rank = 0;
  std::string name;
  int score = 0;
  std::string world;
  std::string date;
  std::string run;
};

enum class BoardState { Offline, Loading, Shown, Failed };

class OnlineClient final : public platform::System {
 public:
  explicit OnlineClient(platform::Engine& engine) : engine_(engine) {}

  // The service's address ("http://127.0.0.1:8090"); empty: offline. A trailing slash is dropped.
  void configure(std::string server);
  const std::string& server() const { return server_; }
  bool online() const { return !server_.empty(); }
  // Where the daily gift asks the time; empty offline.
  std::string timeUrl() const { return online() ? server_ + "/v1/time" : std::string(); }

  // A run that ended in a game over: into the queue now, sent when it can be.
  void submit(const std::string& code, int score, std::vector<std::string> achievements);
  std::vector<QueuedRun> queue() const;
  // The rank the service gave the last run it took; 0 before any.
  std::int64_t lastRank() const;

  // The world board: the top 100 and the player's own place, fetched afresh.
  void fetchBoard();
  BoardState boardState() const { return boardState_; }
  const std::vector<WorldRow>& board() const { return board_; }
  // The device's place on the board; 0 when it has none there.
  std::int64_t ownRank() const { return ownRank_; }
  // The run id of the device's best run on the board, if the service told it.
  std::string ownRun() const;

  // A run's code for a race against it: `done` hears the code, or none when it cannot be had.
  void fetchRun(const std::string& id, std::function<void(std::optional<std::string>)> done);
  bool fetchingRun() const { return runRequest_ != nullptr; }

  void afterInput() override;
  // Takes the answers that have come, without sending anything (the program's end waits here).
  void takeAnswers();
  // A run or the device's token is on its way.
  bool sending() const { return request_ != nullptr; }

 private:
  enum class Sending { None, Device, Run };
  struct Backoff {
    double after = 0;  // unscaled seconds before which nothing is sent again
    double wait = 0;
  };

  platform::Http* http();
  void sendNext();
  void deviceAnswered();
  void runAnswered();
  void boardAnswered();
  void aroundAnswered();
  void later(const std::string& why);
  double now() const;
  void writeQueue(const std::vector<QueuedRun>& runs);
  std::string name() const;
  std::vector<std::pair<std::string, std::string>> headers(bool withToken) const;

  platform::Engine& engine_;
  std::string server_;
  Sending sending_ = Sending::None;
  platform::HttpHandle request_;
  std::string sentCode_;
  Backoff backoff_;

  BoardState boardState_ = BoardState::Offline;
  std::vector<WorldRow> board_;
  std::int64_t ownRank_ = 0;
  platform::HttpHandle boardRequest_;
  platform::HttpHandle aroundRequest_;

  platform::HttpHandle runRequest_;
  std::function<void(std::optional<std::string>)> runDone_;
};

// The engine's client, when a front end configured one.
OnlineClient* onlineClient(platform::Engine& engine);
// The queue as the progress store keeps it (also without a client).
std::vector<QueuedRun> storedQueue(platform::Engine& engine);

}  // namespace social

// Verification: a run code is decoded and replayed with the game's own simulation, headless,
// and only what the replay gives is ranked. Replays run on a pool of worker threads, each run
// held to a step cap; a full queue answers at once rather than letting requests pile up.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace server {

// 30 minutes of play at 60 steps a second.
inline constexpr std::uint32_t kDefaultMaxSteps = 30 * 60 * 60;

struct Verdict {
  bool ok = false;
  std::string reason;  // why the code is refused, for the 422's error
  int score = 0;
  int coins = 0;
  double distance = 0;
  std::uint32_t steps = 0;
  std::string world;
  // The play's digest: the world, the seed and the runner's place at every step.
  std::string playHash;
  // What the replay saw that an achievement may need.
  int saveMes = 0;
  std::vector<std::pair<std::string, int>> items;  // collection key, items taken in this run
};

// Decodes and replays one code on the calling thread.
Verdict verifyCode(std::string_view code, std::uint32_t maxSteps = kDefaultMaxSteps);

class Verifier {
 public:
  Verifier(unsigned workers, std::uint32_t maxSteps, std::size_t maxQueued);
  ~Verifier();
  Verifier(const Verifier&) = delete;
  Verifier& operator=(const Verifier&) = delete;

  // None when the queue is full.
  std::optional<std::future<Verdict>> submit(std::string code);
  unsigned workers() const { return static_cast<unsigned>(threads_.size()); }

 private:
  void work();

  std::uint32_t maxSteps_;
  std::size_t maxQueued_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::packaged_task<Verdict()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace server

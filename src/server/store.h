// What the games service keeps: devices and their tokens, verified runs with their codes, the
// board of each device's best run, and the achievements. One interface over the SQLite file (the
// embedded default) and Redis (for scale); the tests hold both to the same cases.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace server {

// The store cannot be reached or refused a command; the request fails with 503.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A run as its replay gave it, ready to be kept.
struct RunEntry {
  std::string device;
  std::string name;
  std::string world;
  std::string date;  // YYYY-MM-DD (UTC) of its arrival
  std::string code;
  // The replay's play (Verdict::playHash): two codes that play alike are one run, whatever
  // else they say.
  std::string playHash;
  int score = 0;
  int coins = 0;
  double distance = 0;
  std::int64_t at = 0;  // its arrival, Unix seconds
  // Mission items the replay saw it take, by collection key ("Kirpas"), none of them zero.
  std::vector<std::pair<std::string, int>> items;
};

// How far back a tally's count of runs looks: a day (the stores keep no more of it).
inline constexpr std::int64_t kTallyWindow = 24 * 60 * 60;

// What a device's verified runs add up to, for the achievements one run cannot prove.
struct Tally {
  std::map<std::string, std::int64_t> items;  // taken in all its runs, by collection key
  std::int64_t recentRuns = 0;                // its runs that arrived after `since`
};

struct Stored {
  std::string id;
  bool fresh = true;      // false: the device had sent this run before, `id` is that run
  bool copied = false;    // another device sent this run first: nothing was kept
  std::int64_t rank = 0;  // the device's place on the board after it
};

struct Leader {
  std::int64_t rank = 0;
  std::string name;
  int score = 0;
  std::string world;
  std::string date;
  std::string run;
  std::string device;
};

struct Achievement {
  std::string name;
  std::string run;
  std::string date;
};

// Rank order, the same in every store: the higher score first, then the run that reached it
// first (the lower run id).
// A run sent again by its device is the run kept before, and nothing of it counts twice; the
// same run from another device (a code downloaded for a race, sent as one's own) is not kept.
class Store {
 public:
  virtual ~Store() = default;
  virtual void addDevice(const std::string& device, const std::string& tokenHash) = 0;
  virtual std::optional<std::string> deviceOfToken(const std::string& tokenHash) = 0;
  virtual Stored addRun(const RunEntry& run) = 0;
  virtual std::vector<Leader> leaders(int limit) = 0;
  // The device's best with up to `span` places on either side; empty when it has no run.
  virtual std::vector<Leader> around(const std::string& device, int span) = 0;
  virtual std::optional<std::string> runCode(const std::string& id) = 0;
  // Keeps those the device does not hold yet; the first run that earned one stays its proof.
  virtual void addAchievements(const std::string& device, const std::vector<Achievement>& list) = 0;
  virtual std::vector<Achievement> achievements(const std::string& device) = 0;
  // `since` no further back than kTallyWindow before the latest run's arrival.
  virtual Tally tally(const std::string& device, std::int64_t since) = 0;
  virtual std::int64_t runCount() = 0;
};

}  // namespace server

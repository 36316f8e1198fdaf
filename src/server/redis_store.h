// The store for scale: Redis, through hiredis. The board is a sorted set of devices by their
// best run, so a rank or a page of it costs a logarithm whatever the number of players; a run
// and the board move together in one script. Any number of servers may share one Redis.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store.h"

struct redisContext;

namespace server {

class RedisStore final : public Store {
 public:
  // "redis://HOST:PORT"; throws StoreError when the address does not parse or no connection
  // can be made. `prefix` goes before every key (tests keep apart on one server).
  explicit RedisStore(const std::string& url,
                      std::string prefix = "spudrun:", std::size_t connections = 16);
  ~RedisStore() override;
  RedisStore(const RedisStore&) = delete;
  RedisStore& operator=(const RedisStore&) = delete;

  void addDevice(const std::string& device, const std::string& tokenHash) override;
  std::optional<std::string> deviceOfToken(const std::string& tokenHash) override;
  Stored addRun(const RunEntry& run) override;
  std::vector<Leader> leaders(int limit) override;
  std::vector<Leader> around(const std::string& device, int span) override;
  std::optional<std::string> runCode(const std::string& id) override;
  void addAchievements(const std::string& device, const std::vector<Achievement>& list) override;
  std::vector<Achievement> achievements(const std::string& device) override;
  Tally tally(const std::string& device, std::int64_t since) override;
  std::int64_t runCount() override;

  // Deletes every key under the prefix (tests).
  void clear();

  struct Reply;
  class Lease;

 private:
  redisContext* connect();
  std::vector<Leader> page(Lease& c, std::int64_t first, std::int64_t last);

  std::string host_;
  int port_ = 0;
  std::string prefix_;
  std::size_t max_;
  std::mutex mutex_;
  std::condition_variable free_;
  std::vector<redisContext*> idle_;
  std::size_t open_ = 0;
  friend class Lease;
};

// "redis://HOST:PORT" (port 6379 when none): false when it is not that form.
bool parseRedisUrl(const std::string& url, std::string& host, int& port);

}  // namespace server

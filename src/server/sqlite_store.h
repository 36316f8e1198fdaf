// The embedded store: one SQLite file (WAL), every statement prepared, one connection behind a
// lock (the HTTP threads take turns; a replay takes far longer than any statement).
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "server/store.h"

struct sqlite3;

namespace server {

class SqliteStore final : public Store {
 public:
  // Opens or creates the file; throws StoreError when it cannot. ":memory:" keeps nothing.
  explicit SqliteStore(const std::string& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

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

 private:
  struct Statements;
  std::int64_t rankOf(std::int64_t score, std::int64_t run);
  std::vector<Leader> range(std::int64_t offset, int limit);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
};

}  // namespace server

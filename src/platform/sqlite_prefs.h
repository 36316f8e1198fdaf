// The desktop preference store: one SQLite file in the data folder (layout in
// docs/prefs-schema.md). Reads come from an in-memory copy; a frame's writes are committed in one
// transaction at the frame's end, so a crash keeps all of them or none.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePrefs final : public TablePrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens or creates dataDir/prefs.sqlite3. A file that cannot be opened or is damaged is renamed
  // with a time stamp (never overwritten) and a fresh store starts; if even that fails, entries
  // live in memory for this launch. Each of these cases writes one log line.
  SqlitePrefs(const std::filesystem::path& dataDir, Log& log);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void save() override;
  void commitFrame() override;

  // False when the store could not get a file and keeps entries in memory only.
  bool persistent() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }
  // Where an unusable file was moved at start-up, if it was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
  // Writes waiting for the end of the frame.
  bool hasPending() const { return clearPending_ || leadersPending_ || !pending_.empty(); }

 private:
  enum class OpenResult { Ok, Busy, Unusable };

  void put(std::string_view key, PrefValue value) override;
  void leadersChanged() override { leadersPending_ = true; }
  OpenResult open(std::string& error);
  int check(std::string& error);
  bool load(std::string& error);
  bool moveAside();
  bool writePending(std::string& error);
  void closeDb();

  Log& log_;
  std::filesystem::path path_;
  std::optional<std::filesystem::path> movedAside_;
  // Changes since the last commit: a value to store, or none to delete.
  std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
  bool clearPending_ = false;
  bool leadersPending_ = false;
  std::string lastCommitError_;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
};

}  // namespace platform

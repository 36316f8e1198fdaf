// The desktop preference store: one SQLite file in the data folder (layout in
// docs/prefs-schema.md). Reads come from an in-memory copy; a frame's writes are committed in one
// transaction at the frame's end, so a crash keeps all of them or none. A frame never waits for
// the file: writes it cannot take stay pending and go with a later frame.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/services/prefs.h"
#include "platform/services/sqlite_prefs_file.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePrefs final : public TablePrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  // Beside the file: the changes a closing store could not write, applied by the next launch.
  static constexpr const char* kJournalName = "prefs.sqlite3.pending";

  // How the store stands with its file.
  enum class Mode {
    Writing,  // commits go to the file
    Waiting,  // the file is read (or missing) but cannot be written yet; retried now and then
    Memory,   // the file cannot be read at all: it is left alone and this launch lives in memory
  };

  // Opens or creates dataDir/prefs.sqlite3. Only a file that is damaged or not ours is renamed
  // with a time stamp (never overwritten) for a fresh store; a full disk, a permission or a lock
  // keeps the file as it is. Each of these cases writes one log line. A journal left by an
  // earlier launch is applied before anything else and written into the file at once.
  SqlitePrefs(const std::filesystem::path& dataDir, Log& log);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void save() override;
  void commitFrame() override;
  bool canSave() const override { return !cannotSave_; }

  Mode mode() const { return mode_; }
  // Whether writes go to the file now.
  bool persistent() const { return mode_ == Mode::Writing; }
  const std::filesystem::path& path() const { return path_; }
  // Where an unusable file was moved at start-up, if it was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
  // Writes waiting for the end of the frame, or for the file.
  bool hasPending() const { return clearPending_ || leadersPending_ || !pending_.empty(); }

  // Frames in a row that found the file held by another program before the player is told.
  static constexpr int kBusyFramesBeforeNotice = 180;
  // The longest wait between two tries of a file that failed for another reason, in frames.
  static constexpr int kMostFramesBetweenTries = 64;

 private:
  using Verdict = prefs_file::Verdict;

  void put(std::string_view key, PrefValue value) override;
  void leadersChanged() override { leadersPending_ = true; }
  void start(const std::filesystem::path& dataDir);
  // The journal of an earlier launch: applied as this launch's own first writes.
  void applyJournal();
  // Removes the applied journal once the file holds its changes.
  void discardJournal();
  // Writes the changes still pending at close to the journal; false with `error` when it cannot.
  bool keepInJournal(std::string& error);
  // Reads the entries into `into` and the leaderboard into `leadersInto`, when given.
  Verdict open(bool writable, PrefsTable* into, std::string& error,
               std::vector<LeaderRow>* leadersInto = nullptr);
  // Forgets what was read: the entries and the leaderboard.
  void forget();
  bool reopen();
  void readOnly(const std::string& why);
  void damaged(const std::string& why);
  bool moveAside();
  void tryCommit();
  void backOff();
  // An SQLite result code; `error` says why when it is not SQLITE_OK.
  int writePending(std::string& error);
  void cannotSave(const std::string& why);
  void savedAgain();
  void closeDb();

  Log& log_;
  std::filesystem::path path_;
  std::filesystem::path journal_;
  std::optional<std::filesystem::path> movedAside_;
  Mode mode_ = Mode::Memory;
  bool missingAtStart_ = false;
  // Changes since the last commit: a value to store, or none to delete.
  std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
  bool clearPending_ = false;
  bool leadersPending_ = false;
  // An applied journal still on disk: removed by the first commit, which holds its changes.
  bool journalApplied_ = false;
  // A journal that could neither be read nor moved aside: never written over.
  bool journalStuck_ = false;

  bool cannotSave_ = false;
  std::string lastReported_;
  int busyFrames_ = 0;
  int framesToWait_ = 0;
  int backoff_ = 1;
  // How long a commit may wait for a lock: never in a frame, a little at exit.
  int waitMs_ = 0;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
};

}  // namespace platform

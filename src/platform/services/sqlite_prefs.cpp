#include "platform/services/sqlite_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/services/prefs_journal.h"
#include "platform/services/sqlite_leaders.h"

namespace platform {

namespace {

using prefs_file::Verdict;

// A launch may wait a little for a lock: nothing runs yet, and giving up means a launch without
// the player's progress.
constexpr int kLaunchWaitMs = 1000;
// Closing waits longer before the last writes are given up.
constexpr int kExitWaitMs = 2000;

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Renames `file` to file.broken-YYYYMMDD-HHMMSS (with -N when taken), never over another file.
std::optional<std::filesystem::path> renameAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".broken-" + timeStamp();
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(target, ec) && n < 100; ++n)
    target = base + "-" + std::to_string(n);
  if (std::filesystem::exists(target, ec)) return std::nullopt;
  std::filesystem::rename(file, target, ec);
  if (ec) return std::nullopt;
  return target;
}

std::string changesText(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " change" : " changes");
}

}  // namespace

SqlitePrefs::SqlitePrefs(const std::filesystem::path& dataDir, Log& log)
    : log_(log), path_(dataDir / kFileName), journal_(dataDir / kJournalName) {
  start(dataDir);
  // A launch that could not read the file leaves the journal for one that can: its changes
  // belong over the file's progress, not over this launch's empty start.
  if (mode_ != Mode::Memory) applyJournal();
}

SqlitePrefs::~SqlitePrefs() {
  if (hasPending() && mode_ != Mode::Memory) {
    waitMs_ = kExitWaitMs;
    if (db_) sqlite3_busy_timeout(db_, waitMs_);
    tryCommit();
  }
  if (hasPending()) {
    const std::size_t n = pending_.size() + (clearPending_ ? 1 : 0) + (leadersPending_ ? 1 : 0);
    std::string error;
    if (keepInJournal(error))
      log_.write("prefs: " + changesText(n) + " could not be written to " + path_.string() +
                 "; kept in " + journal_.string() + " for the next launch");
    else
      log_.write("prefs: " + changesText(n) + " could not be written to " + path_.string() +
                 " and " + (n == 1 ? "is" : "are") + " lost" +
                 (error.empty() ? "" : " (" + error + ")"));
  }
  closeDb();
}

// --- The journal: what a closing launch could not write

void SqlitePrefs::applyJournal() {
  prefs_journal::removeLeftovers(journal_);
  prefs_journal::Changes changes;
  std::string why;
  switch (prefs_journal::read(journal_, changes, why)) {
    case prefs_journal::Found::None:
      return;
    case prefs_journal::Found::Damaged:
      if (const auto moved = renameAside(journal_)) {
        log_.write("prefs: " + journal_.string() + " is not applied (" + why + "); moved to " +
                   moved->string() + ", and the file's progress is kept as it is");
      } else {
        journalStuck_ = true;
        log_.write("prefs: " + journal_.string() + " is not applied (" + why +
                   ") and cannot be moved aside; it is left as it is");
      }
      return;
    case prefs_journal::Found::Read:
      break;
  }
  journalApplied_ = true;
  if (changes.clearAll) deleteAll();
  for (auto& [key, value] : changes.entries) {
    if (value)
      put(key, std::move(*value));
    else
      deleteKey(key);
  }
  if (changes.leaders) setLeaders(std::move(*changes.leaders));
  log_.write("prefs: " + changesText(changes.count()) + " an earlier launch could not write " +
             (changes.count() == 1 ? "is" : "are") + " taken from " + journal_.string());
  // Deletes of entries the file does not hold leave nothing to write: the journal has served.
  if (!hasPending()) {
    discardJournal();
    return;
  }
  // Written at once, before the game's own writes join them; a file that cannot be written yet
  // takes them with its first commit, and the journal stays until then.
  if (mode_ != Mode::Writing) return;
  waitMs_ = kLaunchWaitMs;
  if (db_) sqlite3_busy_timeout(db_, waitMs_);
  tryCommit();
  waitMs_ = 0;
  if (db_) sqlite3_busy_timeout(db_, waitMs_);
}

void SqlitePrefs::discardJournal() {
  journalApplied_ = false;
  std::string error;
  if (!prefs_journal::discard(journal_, error))
    log_.write("prefs: " + journal_.string() + " is written into " + path_.string() +
               " but cannot be removed (" + error + "); the next launch applies it again");
}

bool SqlitePrefs::keepInJournal(std::string& error) {
  // This launch never read the file, or a journal it could not read stands in the way.
  if (mode_ == Mode::Memory || journalStuck_) return false;
  prefs_journal::Changes changes;
  changes.clearAll = clearPending_;
  changes.entries.insert(pending_.begin(), pending_.end());
  if (leadersPending_) changes.leaders = leaders_;
  return prefs_journal::write(journal_, changes, error);
}

// --- Start: the file as found

void SqlitePrefs::start(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const auto status = std::filesystem::status(path_, ec);
  missingAtStart_ = !std::filesystem::exists(status);
  if (!missingAtStart_ && !std::filesystem::is_regular_file(status)) {
    damaged("it is not a file");
    return;
  }
  std::string error = prefs_file::whyNotWritable(path_);
  const Verdict v =
      error.empty() ? open(/*writable=*/true, &table_, error, &leaders_) : Verdict::Fault;
  switch (v) {
    case Verdict::Ok:
      mode_ = Mode::Writing;
      return;
    case Verdict::Damaged:
      damaged(error);
      return;
    case Verdict::Busy:
      closeDb();
      forget();
      mode_ = Mode::Memory;
      cannotSave(path_.string() + " is in use by another program (" + error +
                 "); this launch keeps its progress in memory and leaves the file alone");
      return;
    case Verdict::Fault:
      readOnly(error);
      return;
  }
}

// The file cannot be written now: show what it holds and keep the writes until it can be.
void SqlitePrefs::readOnly(const std::string& why) {
  closeDb();
  forget();
  mode_ = Mode::Waiting;
  if (missingAtStart_) {
    cannotSave(path_.string() + " cannot be created (" + why +
               "); progress is kept in memory until it can be");
    return;
  }
  std::string error;
  const Verdict v = open(/*writable=*/false, &table_, error, &leaders_);
  closeDb();
  if (v == Verdict::Ok) {
    cannotSave(path_.string() + " cannot be written (" + why +
               "); its progress is shown and new progress is kept in memory until it can be");
    return;
  }
  if (v == Verdict::Damaged) {
    damaged(error);
    return;
  }
  forget();
  mode_ = Mode::Memory;
  cannotSave(path_.string() + " cannot be read (" + (error.empty() ? why : error) +
             "); it is left as it is and this launch keeps its progress in memory");
}

void SqlitePrefs::damaged(const std::string& why) {
  closeDb();
  forget();
  if (!moveAside()) {
    mode_ = Mode::Memory;
    cannotSave(path_.string() + " cannot be used (" + why +
               ") nor moved aside; this launch keeps its progress in memory");
    return;
  }
  const std::string moved =
      path_.string() + " cannot be used (" + why + "); moved to " + movedAside_->string();
  std::string error = prefs_file::whyNotWritable(path_);
  missingAtStart_ = true;
  if (error.empty() && open(/*writable=*/true, &table_, error, &leaders_) == Verdict::Ok) {
    missingAtStart_ = false;
    mode_ = Mode::Writing;
    log_.write("prefs: " + prefs_file::oneLine(moved) + " and starting with an empty store");
    return;
  }
  closeDb();
  forget();
  mode_ = Mode::Waiting;
  cannotSave(moved + ", and a fresh one cannot be made (" + error +
             "); progress is kept in memory until it can be");
}

bool SqlitePrefs::moveAside() {
  const auto target = renameAside(path_);
  if (!target) return false;
  std::error_code ec;
  // SQLite's own journal files belong to the old file; left behind they would be replayed into
  // the new one. The store's pending journal stays: its changes are the player's latest.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = path_.string() + suffix;
    if (std::filesystem::exists(side, ec))
      std::filesystem::rename(side, target->string() + suffix, ec);
  }
  movedAside_ = target;
  return true;
}

// Opens the file, checks it, and reads its rows into `into` (when given). Read-only opens skip
// the journal files when there are none to read, so they create nothing beside the file.
SqlitePrefs::Verdict SqlitePrefs::open(bool writable, PrefsTable* into, std::string& error,
                                       std::vector<LeaderRow>* leadersInto) {
  const std::string name =
      writable ? path_.string()
               : prefs_file::readOnlyUri(path_, /*immutable=*/!prefs_file::hasJournal(path_));
  const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                             : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return prefs_file::classify(rc);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kLaunchWaitMs);

  // Look before changing anything: a file that turns out unusable is kept exactly as it was.
  prefs_file::Schema found;
  if (Verdict v = prefs_file::check(db_, found, error); v != Verdict::Ok) return v;
  const bool empty = found.empty;
  const bool misshapen = found.board == prefs_file::Schema::Board::Misshapen;
  if (writable && sqlite3_db_readonly(db_, "main") == 1) {
    error = "it can only be read";
    return Verdict::Fault;
  }
  if (writable) {
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                           empty ? prefs_file::schema() : nullptr};
    for (const char* sql : setup) {
      if (!sql) continue;
      rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return prefs_file::classify(rc);
      }
    }
    // Files from before the leaderboard gain its table. A board of another shape is no reason
    // to give up the progress beside it: it holds nothing a run cannot earn again.
    rc = misshapen ? sqlite_leaders::rebuild(db_, error) : sqlite_leaders::create(db_, error);
    if (rc != SQLITE_OK) return prefs_file::classify(rc);
    if (misshapen)
      log_.write("prefs: the leaderboard of " + path_.string() + " is not the game's (" +
                 found.boardWhy + "); it is made anew and every other entry is kept");
  }
  if (into && !empty) {
    int skipped = 0;
    if (Verdict v = prefs_file::load(db_, *into, skipped, error); v != Verdict::Ok) return v;
    // Rows of the wrong shape stay in the file; only this launch ignores them.
    if (skipped > 0)
      log_.write("prefs: " + std::to_string(skipped) + " entries of " + path_.string() +
                 " have a value that does not match their type and are ignored");
  }
  // A read-only look leaves a misshapen board unread; the first open that may write makes it anew.
  if (leadersInto && !empty && !misshapen) {
    int skipped = 0;
    if ((rc = sqlite_leaders::load(db_, *leadersInto, skipped, error)) != SQLITE_OK)
      return prefs_file::classify(rc);
    if (skipped > 0)
      log_.write("prefs: " + std::to_string(skipped) + " leaderboard rows of " + path_.string() +
                 " do not fit their columns and are ignored");
  }
  if (writable) {
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)",
                            -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &erase_, nullptr);
    if (rc != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return prefs_file::classify(rc);
    }
  }
  // From here on a busy file is tried again next frame instead of waited for.
  sqlite3_busy_timeout(db_, waitMs_);
  return Verdict::Ok;
}

// --- Writes

void SqlitePrefs::put(std::string_view key, PrefValue value) {
  table_.put(key, value);
  auto it = pending_.find(key);
  if (it != pending_.end())
    it->second = std::move(value);
  else
    pending_.emplace(std::string(key), std::move(value));
}

void SqlitePrefs::deleteKey(std::string_view key) {
  if (!table_.erase(key)) return;
  auto it = pending_.find(key);
  if (it != pending_.end())
    it->second.reset();
  else
    pending_.emplace(std::string(key), std::nullopt);
}

void SqlitePrefs::deleteAll() {
  table_.clear();
  pending_.clear();
  clearPending_ = true;
}

void SqlitePrefs::save() {
  framesToWait_ = 0;
  commitFrame();
  // Moves the committed pages from the journal into the main file.
  if (db_ && !hasPending())
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePrefs::commitFrame() {
  if (!hasPending() || mode_ == Mode::Memory) return;
  if (framesToWait_ > 0) {
    --framesToWait_;
    return;
  }
  tryCommit();
}

void SqlitePrefs::tryCommit() {
  if (mode_ == Mode::Waiting && !reopen()) {
    backOff();
    return;
  }
  std::string error;
  // The journal goes only once its changes are on disk, so this commit is synced in full.
  const bool lastOfJournal = journalApplied_;
  if (lastOfJournal) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  const int rc = writePending(error);
  if (lastOfJournal) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    pending_.clear();
    clearPending_ = false;
    leadersPending_ = false;
    if (lastOfJournal) discardJournal();
    savedAgain();
    return;
  }
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Another program's transaction ends soon: try again next frame, and tell the player only when
  // it lasts.
  if (prefs_file::classify(rc) == Verdict::Busy) {
    if (++busyFrames_ >= kBusyFramesBeforeNotice)
      cannotSave(path_.string() + " is held by another program; progress is kept and written " +
                 "once it is free");
    return;
  }
  cannotSave("writing " + path_.string() + " failed (" + error +
             "); progress is kept and written once it can be");
  backOff();
}

// Waiting for a file that could not be written: it may be writable now.
bool SqlitePrefs::reopen() {
  if (!prefs_file::whyNotWritable(path_).empty()) return false;
  // A file that appeared while this launch ran without one is someone else's: never written over.
  PrefsTable found;
  std::string error;
  const Verdict v = open(/*writable=*/true, missingAtStart_ ? &found : nullptr, error);
  if (v != Verdict::Ok) {
    closeDb();
    return false;
  }
  if (missingAtStart_ && !found.entries().empty()) {
    closeDb();
    mode_ = Mode::Memory;
    cannotSave(path_.string() + " was made by another program while this launch waited for it; " +
               "it is left as it is and this launch keeps its progress in memory");
    return false;
  }
  missingAtStart_ = false;
  mode_ = Mode::Writing;
  return true;
}

void SqlitePrefs::backOff() {
  framesToWait_ = backoff_;
  backoff_ = std::min(2 * backoff_, kMostFramesBetweenTries);
}

int SqlitePrefs::writePending(std::string& error) {
  auto fail = [&](int rc) {
    error = sqlite3_errmsg(db_);
    return rc;
  };
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (clearPending_ &&
      (rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* stmt = value ? upsert_ : erase_;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const int* i = std::get_if<int>(&*value)) {
        sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, *i);
      } else if (const float* f = std::get_if<float>(&*value)) {
        sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 2, "text", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) return rc;
  }
  // The leaderboard goes in the same transaction as the entries written with it.
  if (leadersPending_ && (rc = sqlite_leaders::write(db_, leaders_, error)) != SQLITE_OK) return rc;
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? SQLITE_OK : fail(rc);
}

// --- What the player and the log are told

void SqlitePrefs::cannotSave(const std::string& why) {
  cannotSave_ = true;
  // One line per new reason, not one per frame.
  if (why == lastReported_) return;
  lastReported_ = why;
  log_.write("prefs: " + prefs_file::oneLine(why));
}

void SqlitePrefs::savedAgain() {
  busyFrames_ = 0;
  backoff_ = 1;
  framesToWait_ = 0;
  if (!cannotSave_) return;
  cannotSave_ = false;
  lastReported_.clear();
  log_.write("prefs: progress is saved to " + path_.string() + " again");
}

void SqlitePrefs::forget() {
  table_.clear();
  leaders_.clear();
}

void SqlitePrefs::closeDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace platform

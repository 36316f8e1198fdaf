/*
 * Keeps preferences and the leaderboard in memory and writes their changes to an SQLite file in
 * batches. Opening checks the file, creates what is absent, then loads it; a file that cannot be
 * used is renamed and a fresh one tried. Edits change the memory copy at once and are noted as
 * pending, and commitFrame() writes all pending changes in one transaction, forgetting them only
 * after it succeeds. A null db_ means this launch has no file: edits still work, but nothing is
 * written.
 */
#include "platform/sqlite_prefs.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <system_error>

#include "platform/sqlite_leaders.h"

namespace platform {

namespace {

// open() runs this at each launch, and IF NOT EXISTS leaves a table that is already there as it
// is.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// A lock held by another running copy of the game is not damage: the file must stay.
bool isBusy(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

}  // namespace

SqlitePrefs::SqlitePrefs(const std::filesystem::path& dataDir, Log& log)
    : log_(log), path_(dataDir / kFileName) {
  // The result is not examined here, because a folder that could not be made shows up as a failed
  // open. The rename then fails as well, having no file to move, and the launch goes on in memory.
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string error;
  OpenResult result = open(error);
  if (result == OpenResult::Ok) return;
  // The connection must be gone before the file is renamed, or SQLite would go on using it under
  // its new name.
  closeDb();
  if (result == OpenResult::Busy) {
    log_.write("prefs: " + path_.string() + " is in use (" + error +
               "); keeping preferences in memory for this launch");
    return;
  }
  if (!moveAside()) {
    log_.write("prefs: " + path_.string() + " cannot be used (" + error +
               ") nor moved aside; keeping preferences in memory for this launch");
    return;
  }
  log_.write("prefs: " + path_.string() + " cannot be used (" + error + "); moved to " +
             movedAside_->string() + " and starting with an empty store");
  // An open that failed after load() leaves the old file's entries in memory; they must not mix
  // with the fresh store.
  table_.clear();
  leaders_.clear();
  if (open(error) != OpenResult::Ok) {
    closeDb();
    log_.write("prefs: a fresh " + path_.string() + " cannot be created (" + error +
               "); keeping preferences in memory for this launch");
  }
}

SqlitePrefs::~SqlitePrefs() {
  // The last changes go out while the connection is still open; after closeDb() this call would do
  // nothing.
  commitFrame();
  closeDb();
}

SqlitePrefs::OpenResult SqlitePrefs::open(std::string& error) {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the fuller message and is
    // released by the caller through closeDb().
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return isBusy(rc) ? OpenResult::Busy : OpenResult::Unusable;
  }
  sqlite3_busy_timeout(db_, 100);
  sqlite3_extended_result_codes(db_, 1);

  // Look before changing anything: a file that turns out unusable is kept exactly as it was.
  rc = check(error);
  if (rc != SQLITE_OK) return isBusy(rc) ? OpenResult::Busy : OpenResult::Unusable;
  // Switching to WAL changes the file itself, so it has to follow check(). The table is created
  // before load() and the prepared statements below, which fail without it.
  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema};
  for (const char* sql : setup) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return isBusy(rc) ? OpenResult::Busy : OpenResult::Unusable;
    }
  }
  rc = sqlite_leaders::create(db_, error);
  if (rc != SQLITE_OK) return isBusy(rc) ? OpenResult::Busy : OpenResult::Unusable;
  if (!load(error)) return OpenResult::Unusable;

  // Both statements are prepared once, reused by writePending() for each key, and finalized in
  // closeDb(). The primary key makes a second write of the same key replace its row.
  rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)",
                          -1, &upsert_, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &erase_, nullptr);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return OpenResult::Unusable;
  }
  return OpenResult::Ok;
}

// The integrity check finds damage inside the file; a "prefs" table of another shape means the
// file belongs to something else.
int SqlitePrefs::check(std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
    // "ok" becomes SQLITE_OK and any other report SQLITE_CORRUPT, so callers need to look at one
    // result code only.
    if (rc == SQLITE_ROW && verdict &&
        std::string_view(reinterpret_cast<const char*>(verdict)) == "ok")
      rc = SQLITE_OK;
    else if (rc == SQLITE_ROW)
      rc = SQLITE_CORRUPT;
    // The text belongs to the statement, so it is copied before the finalize below.
    error = verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db_);
  } else {
    error = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) return rc;

  stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1, &stmt,
                          nullptr);
  const bool hasTable = rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return rc;
  }
  // Without a prefs table there is no shape to compare, as in a new file; open() creates the table
  // later.
  if (!hasTable) return sqlite_leaders::check(db_, error);
  stmt = nullptr;
  // Preparing the query is the whole test and no row is read: a missing column makes it fail.
  rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  return rc == SQLITE_OK ? sqlite_leaders::check(db_, error) : rc;
}

// Fills the in-memory copy.
bool SqlitePrefs::load(std::string& error) {
  int rc = SQLITE_OK;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &rows, nullptr) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    const int keyLength = sqlite3_column_bytes(rows, 0);
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    // These views point into the current row's memory and are good only until the next step.
    std::string_view name(key ? key : "", key ? static_cast<size_t>(keyLength) : 0);
    std::string_view kind(type ? type : "");
    if (kind == "int") {
      const sqlite3_int64 v = sqlite3_column_int64(rows, 2);
      // A stored 3000000000 exceeds INT_MAX, 2147483647, and is skipped rather than cut to a wrong
      // number.
      if (sqlite3_column_type(rows, 2) == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX)
        table_.put(name, static_cast<int>(v));
      else
        ++skipped;
    } else if (kind == "float") {
      const int t = sqlite3_column_type(rows, 2);
      // A whole number such as 2 may be stored as an integer and still loads as 2.0.
      if (t == SQLITE_FLOAT || t == SQLITE_INTEGER)
        table_.put(name, static_cast<float>(sqlite3_column_double(rows, 2)));
      else
        ++skipped;
    } else if (kind == "text") {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
      const int n = sqlite3_column_bytes(rows, 2);
      table_.put(name, std::string(text ? text : "", text ? static_cast<size_t>(n) : 0));
    } else {
      ++skipped;
    }
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_finalize(rows);
  if (rc != SQLITE_DONE) {
    table_.clear();
    return false;
  }
  // Rows of the wrong shape stay in the file untouched; only this launch ignores them.
  if (skipped > 0)
    log_.write("prefs: " + std::to_string(skipped) + " entries of " + path_.string() +
               " have a value that does not match their type and are ignored");
  // An unreadable leaderboard fails the whole load, so the entries already read are dropped with
  // it.
  if (sqlite_leaders::load(db_, leaders_, skipped, error) != SQLITE_OK) {
    table_.clear();
    return false;
  }
  if (skipped > 0)
    log_.write("prefs: " + std::to_string(skipped) + " leaderboard rows of " + path_.string() +
               " do not fit their columns and are ignored");
  return true;
}

bool SqlitePrefs::moveAside() {
  const std::string base = path_.string() + ".broken-" + timeStamp();
  std::filesystem::path target = base;
  std::error_code ec;
  // A rename would replace an existing file, so a taken name gets "-1", "-2" and so on up to
  // "-99"; if that is taken too, nothing is moved.
  for (int n = 1; std::filesystem::exists(target, ec) && n < 100; ++n)
    target = base + "-" + std::to_string(n);
  if (std::filesystem::exists(target, ec)) return false;
  std::filesystem::rename(path_, target, ec);
  if (ec) return false;
  // The journal files belong to the old file; left behind they would be replayed into the new one.
  for (const char* suffix : {"-wal", "-shm"}) {
    // The suffix is added to the new name, so the moved database still finds its own journal
    // beside it.
    std::filesystem::path side = path_.string() + suffix;
    if (std::filesystem::exists(side, ec))
      std::filesystem::rename(side, target.string() + suffix, ec);
  }
  movedAside_ = target;
  return true;
}

void SqlitePrefs::put(std::string_view key, PrefValue value) {
  // Memory gets its copy first, because the value is moved into pending_ below. One key has one
  // pending entry: storing 3 and then 5 in a frame writes only 5.
  table_.put(key, value);
  auto it = pending_.find(key);
  if (it != pending_.end())
    it->second = std::move(value);
  else
    pending_.emplace(std::string(key), std::move(value));
}

void SqlitePrefs::deleteKey(std::string_view key) {
  // A key absent from memory needs no delete. Otherwise an empty optional replaces any value
  // pending for it, so the file loses the key even if it was stored this frame.
  if (!table_.erase(key)) return;
  auto it = pending_.find(key);
  if (it != pending_.end())
    it->second.reset();
  else
    pending_.emplace(std::string(key), std::nullopt);
}

void SqlitePrefs::deleteAll() {
  table_.clear();
  // Older pending writes are dropped, or they would bring entries back after the wipe. Those made
  // from now on survive, since writePending() clears the table before it applies them.
  pending_.clear();
  clearPending_ = true;
}

void SqlitePrefs::save() {
  commitFrame();
  // Moves the committed pages from the journal into the main file.
  if (db_ && !hasPending())
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePrefs::commitFrame() {
  if (!db_ || !hasPending()) return;
  std::string error;
  if (!writePending(error)) {
    // Without this a failure after BEGIN would leave the transaction open and the next BEGIN would
    // fail. The message was saved earlier, as this call replaces the connection's own.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Kept for the next frame; one line per new kind of failure, not one per frame.
    if (error != lastCommitError_)
      log_.write("prefs: writing " + path_.string() + " failed (" + error + "); will retry");
    lastCommitError_ = error;
    return;
  }
  pending_.clear();
  clearPending_ = false;
  leadersPending_ = false;
  // With this cleared, the same failure is logged again if it returns after a good commit.
  lastCommitError_.clear();
}

bool SqlitePrefs::writePending(std::string& error) {
  auto fail = [&] {
    error = sqlite3_errmsg(db_);
    return false;
  };
  // The write lock is taken at the start, so another writer is met here, before any row has
  // changed.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  if (clearPending_ &&
      sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail();
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* stmt = value ? upsert_ : erase_;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // SQLITE_STATIC means SQLite makes no copy: the key and value must stay put in pending_ until
    // the step is done.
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
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    // The message is read before the reset, while it still describes the failed step.
    if (!done) error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    if (!done) return false;
  }
  // The leaderboard goes in the same transaction as the entries written with it.
  if (leadersPending_ && sqlite_leaders::write(db_, leaders_, error) != SQLITE_OK) return false;
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  return true;
}

void SqlitePrefs::closeDb() {
  // Statements go before their connection. Null pointers are accepted, so this also works after a
  // half-finished open or a second call.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace platform

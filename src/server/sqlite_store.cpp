/*
 * Keeps devices, runs, best scores, item tallies and achievements in one SQLite file, over a
 * single connection that mutex_ serialises. The constructor opens the file, checks its schema
 * version, creates the tables and prepares the statements, in that order, since a statement cannot
 * be prepared before its tables exist. Public methods take the mutex, then run statements through
 * short-lived Use objects that reset them; rankOf and range expect the mutex to be held already.
 * The two methods that write several rows do so in a Transaction, which a failure rolls back as it
 * throws StoreError.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>

namespace server {

namespace {

// The schema's version, in the file's user_version: a file of another is not opened.
constexpr int kSchemaVersion = 1;

// IF NOT EXISTS lets this run at each opening. best holds one row per device, and best_rank
// follows the order that rank and range use. AUTOINCREMENT does not hand out an id again, so a
// lower run id means an earlier run, which breaks ties.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS devices (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS runs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  device TEXT NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  coins INTEGER NOT NULL,
  distance REAL NOT NULL,
  world TEXT NOT NULL,
  date TEXT NOT NULL,
  code TEXT NOT NULL,
  play_hash TEXT NOT NULL UNIQUE,
  at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS runs_arrival ON runs (device, at);
CREATE TABLE IF NOT EXISTS items (
  device TEXT NOT NULL,
  key TEXT NOT NULL,
  n INTEGER NOT NULL,
  PRIMARY KEY (device, key)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS best (
  device TEXT PRIMARY KEY,
  score INTEGER NOT NULL,
  run INTEGER NOT NULL,
  name TEXT NOT NULL,
  world TEXT NOT NULL,
  date TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS best_rank ON best (score DESC, run ASC);
CREATE TABLE IF NOT EXISTS achievements (
  device TEXT NOT NULL,
  name TEXT NOT NULL,
  run TEXT NOT NULL,
  date TEXT NOT NULL,
  PRIMARY KEY (device, name)
);
)sql";

// One prepared statement, reset and cleared after each use.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
  }
  // Must run before sqlite3_close, which refuses to close a connection that still has statements.
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // A use of the statement: binds, steps and resets when it goes.
  class Use {
   public:
    explicit Use(Statement& s) : st_(s.st_) {}
    // Without the reset the statement would stay mid-read and refuse new bindings. Two Uses of one
    // Statement must not overlap, as they share its cursor and bindings.
    ~Use() {
      sqlite3_reset(st_);
      sqlite3_clear_bindings(st_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    Use& bind(int i, const std::string& text) {
      sqlite3_bind_text(st_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      return *this;
    }
    Use& bind(int i, std::int64_t n) {
      sqlite3_bind_int64(st_, i, n);
      return *this;
    }
    Use& bind(int i, double x) {
      sqlite3_bind_double(st_, i, x);
      return *this;
    }
    // True while a row is there.
    bool row() {
      const int rc = sqlite3_step(st_);
      if (rc == SQLITE_ROW) return true;
      if (rc == SQLITE_DONE) return false;
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(sqlite3_db_handle(st_)));
    }
    void run() {
      while (row()) {
      }
    }
    std::string text(int col) const {
      const auto* p = sqlite3_column_text(st_, col);
      return p ? std::string(reinterpret_cast<const char*>(p),
                             static_cast<std::size_t>(sqlite3_column_bytes(st_, col)))
               : std::string();
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(st_, col); }

   private:
    sqlite3_stmt* st_;
  };

 private:
  sqlite3_stmt* st_ = nullptr;
};

void exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw StoreError("sqlite: " + why);
  }
}

// BEGIN IMMEDIATE ... COMMIT, rolled back when left by an exception.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at the start, so no other connection can write between addRun's
  // lookup and its inserts.
  explicit Transaction(sqlite3* db) : db_(db) { exec(db_, "BEGIN IMMEDIATE"); }
  // A plain return without commit() rolls back too, as happens in addRun for a copied play.
  ~Transaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void commit() {
    exec(db_, "COMMIT");
    done_ = true;
  }

 private:
  sqlite3* db_;
  bool done_ = false;
};

}  // namespace

struct SqliteStore::Statements {
  explicit Statements(sqlite3* db)
      : addDevice(db, "INSERT INTO devices (id, token_hash) VALUES (?1, ?2)"),
        deviceOfToken(db, "SELECT id FROM devices WHERE token_hash = ?1"),
        findRun(db, "SELECT id, device FROM runs WHERE play_hash = ?1"),
        addRun(db,
               "INSERT INTO runs (device, name, score, coins, distance, world, date, code, "
               "play_hash, at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
        addItems(db,
                 "INSERT INTO items (device, key, n) VALUES (?1, ?2, ?3) ON CONFLICT (device, "
                 "key) DO UPDATE SET n = n + ?3"),
        items(db, "SELECT key, n FROM items WHERE device = ?1"),
        recentRuns(db, "SELECT count(*) FROM runs WHERE device = ?1 AND at > ?2"),
        bestOf(db, "SELECT score, run FROM best WHERE device = ?1"),
        setBest(db,
                "INSERT INTO best (device, score, run, name, world, date) VALUES (?1, ?2, ?3, ?4, "
                "?5, ?6) ON CONFLICT (device) DO UPDATE SET score = ?2, run = ?3, name = ?4, "
                "world = ?5, date = ?6"),
        rename(db, "UPDATE best SET name = ?2 WHERE device = ?1"),
        rank(db, "SELECT count(*) FROM best WHERE score > ?1 OR (score = ?1 AND run < ?2)"),
        range(db,
              "SELECT name, score, world, date, run, device FROM best ORDER BY score DESC, run "
              "ASC LIMIT ?1 OFFSET ?2"),
        code(db, "SELECT code FROM runs WHERE id = ?1"),
        addAchievement(db,
                       "INSERT OR IGNORE INTO achievements (device, name, run, date) VALUES (?1, "
                       "?2, ?3, ?4)"),
        achievements(db,
                     "SELECT name, run, date FROM achievements WHERE device = ?1 ORDER BY name"),
        runCount(db, "SELECT count(*) FROM runs") {}
  Statement addDevice, deviceOfToken, findRun, addRun, addItems, items, recentRuns, bestOf, setBest,
      rename, rank, range, code, addAchievement, achievements, runCount;
};

SqliteStore::SqliteStore(const std::string& file) {
  // NOMUTEX turns off SQLite's own locking of the connection, so a method that uses db_ or st_
  // must hold mutex_.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("sqlite: cannot open " + file + ": " + why);
  }
  try {
    sqlite3_busy_timeout(db_, 5000);
    exec(db_, "PRAGMA journal_mode = WAL");
    // In WAL mode NORMAL syncs at checkpoints, not at each commit: a power cut may lose the last
    // commits but does not corrupt the file.
    exec(db_, "PRAGMA synchronous = NORMAL");
    int version = 0;
    {
      sqlite3_stmt* q = nullptr;
      sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &q, nullptr);
      if (q && sqlite3_step(q) == SQLITE_ROW) version = sqlite3_column_int(q, 0);
      sqlite3_finalize(q);
    }
    // A new file has user_version 0, so 0 is accepted and stamped below.
    if (version != 0 && version != kSchemaVersion)
      throw StoreError("sqlite: " + file + " holds the schema of version " +
                       std::to_string(version) + ", this server reads " +
                       std::to_string(kSchemaVersion));
    exec(db_, kSchema);
    exec(db_, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    st_ = std::make_unique<Statements>(db_);
  } catch (...) {
    // The destructor does not run after a throwing constructor, so the clean-up is done here,
    // statements first.
    st_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteStore::~SqliteStore() {
  st_.reset();
  sqlite3_close(db_);
}

void SqliteStore::addDevice(const std::string& device, const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Statement::Use(st_->addDevice).bind(1, device).bind(2, tokenHash).run();
}

std::optional<std::string> SqliteStore::deviceOfToken(const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Statement::Use q(st_->deviceOfToken);
  q.bind(1, tokenHash);
  if (!q.row()) return std::nullopt;
  return q.text(0);
}

// Ranks count from 1: one more than the devices ahead, by a higher score or by an equal score from
// an earlier run. With 50 from run 4, 50 from run 9 and 30 from run 2, the pair (50, 9) has one
// ahead and ranks 2.
std::int64_t SqliteStore::rankOf(std::int64_t score, std::int64_t run) {
  Statement::Use q(st_->rank);
  q.bind(1, score).bind(2, run);
  q.row();
  return q.integer(0) + 1;
}

Stored SqliteStore::addRun(const RunEntry& r) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  Stored out;
  {
    Statement::Use q(st_->findRun);
    q.bind(1, r.playHash);
    if (q.row()) {
      if (q.text(1) != r.device) {
        out.copied = true;
        return out;
      }
      out.id = std::to_string(q.integer(0));
      out.fresh = false;
    }
  }
  // fresh must start out true in a new Stored, as the lookup above changes it for a repeat alone.
  if (out.fresh) {
    // The counts are widened by hand because a plain int would be ambiguous between the int64 and
    // double overloads of bind.
    Statement::Use(st_->addRun)
        .bind(1, r.device)
        .bind(2, r.name)
        .bind(3, std::int64_t{r.score})
        .bind(4, std::int64_t{r.coins})
        .bind(5, r.distance)
        .bind(6, r.world)
        .bind(7, r.date)
        .bind(8, r.code)
        .bind(9, r.playHash)
        .bind(10, r.at)
        .run();
    // Read now, because the insert into best below would replace the connection's last row id.
    const std::int64_t id = sqlite3_last_insert_rowid(db_);
    for (const auto& [key, n] : r.items)
      Statement::Use(st_->addItems).bind(1, r.device).bind(2, key).bind(3, std::int64_t{n}).run();
    out.id = std::to_string(id);
    bool better = true;
    {
      Statement::Use q(st_->bestOf);
      q.bind(1, r.device);
      // Strictly greater: an equal score keeps the earlier run, which ranks first.
      if (q.row()) better = r.score > q.integer(0);
    }
    if (better)
      Statement::Use(st_->setBest)
          .bind(1, r.device)
          .bind(2, std::int64_t{r.score})
          .bind(3, id)
          .bind(4, r.name)
          .bind(5, r.world)
          .bind(6, r.date)
          .run();
    else
      Statement::Use(st_->rename).bind(1, r.device).bind(2, r.name).run();
  }
  std::int64_t score = 0, run = 0;
  {
    // Read again, since the rank is that of the device's best run, not of the one just sent: after
    // 80, a run of 60 still answers the rank of 80. A repeated play needs it too.
    Statement::Use q(st_->bestOf);
    q.bind(1, r.device);
    if (q.row()) {
      score = q.integer(0);
      run = q.integer(1);
    }
  }
  out.rank = rankOf(score, run);
  t.commit();
  return out;
}

// offset counts from 0 but ranks from 1: with offset 4 the first row gets 4 + 0 + 1 = 5, as
// out.size() is read before the row is added.
std::vector<Leader> SqliteStore::range(std::int64_t offset, int limit) {
  std::vector<Leader> out;
  Statement::Use q(st_->range);
  q.bind(1, std::int64_t{limit}).bind(2, offset);
  while (q.row())
    out.push_back({offset + static_cast<std::int64_t>(out.size()) + 1, q.text(0),
                   static_cast<int>(q.integer(1)), q.text(2), q.text(3), q.text(4), q.text(5)});
  return out;
}

std::vector<Leader> SqliteStore::leaders(int limit) {
  std::lock_guard lock(mutex_);
  return range(0, limit);
}

std::vector<Leader> SqliteStore::around(const std::string& device, int span) {
  std::lock_guard lock(mutex_);
  std::int64_t rank = 0;
  {
    Statement::Use q(st_->bestOf);
    q.bind(1, device);
    if (!q.row()) return {};
    const std::int64_t score = q.integer(0), run = q.integer(1);
    rank = rankOf(score, run);
  }
  // Rank 10 with span 2 gives first 8 and a limit of 2 + 2 + 1 = 5, so ranks 8 to 12. Near the
  // top, rank 2 with span 5 gives first 1 and a limit of 1 + 5 + 1 = 7, so ranks 1 to 7.
  const std::int64_t first = std::max<std::int64_t>(1, rank - span);
  return range(first - 1, static_cast<int>(rank - first) + span + 1);
}

std::optional<std::string> SqliteStore::runCode(const std::string& id) {
  // Run ids are the table's row ids; anything else names no run.
  if (id.empty() || id.size() > 18 ||
      !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::lock_guard lock(mutex_);
  Statement::Use q(st_->code);
  // At most 18 digits fit in 64 bits, so stoll cannot overflow here.
  q.bind(1, static_cast<std::int64_t>(std::stoll(id)));
  if (!q.row()) return std::nullopt;
  return q.text(0);
}

// INSERT OR IGNORE keeps the first run that earned an achievement. A failure midway leaves none of
// the list stored.
void SqliteStore::addAchievements(const std::string& device, const std::vector<Achievement>& list) {
  if (list.empty()) return;
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  for (const Achievement& a : list)
    Statement::Use(st_->addAchievement)
        .bind(1, device)
        .bind(2, a.name)
        .bind(3, a.run)
        .bind(4, a.date)
        .run();
  t.commit();
}

std::vector<Achievement> SqliteStore::achievements(const std::string& device) {
  std::lock_guard lock(mutex_);
  std::vector<Achievement> out;
  Statement::Use q(st_->achievements);
  q.bind(1, device);
  while (q.row()) out.push_back({q.text(0), q.text(1), q.text(2)});
  return out;
}

// items sums over all of the device's stored runs, while recentRuns counts those that arrived
// strictly after since.
Tally SqliteStore::tally(const std::string& device, std::int64_t since) {
  std::lock_guard lock(mutex_);
  Tally out;
  {
    Statement::Use q(st_->items);
    q.bind(1, device);
    while (q.row()) out.items[q.text(0)] = q.integer(1);
  }
  Statement::Use q(st_->recentRuns);
  q.bind(1, device).bind(2, since);
  q.row();
  out.recentRuns = q.integer(0);
  return out;
}

std::int64_t SqliteStore::runCount() {
  std::lock_guard lock(mutex_);
  Statement::Use q(st_->runCount);
  // count(*) yields one row even for an empty table, so the column can be read without testing
  // row()'s answer.
  q.row();
  return q.integer(0);
}

}  // namespace server

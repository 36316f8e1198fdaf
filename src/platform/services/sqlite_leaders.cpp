/*
 * Keeps the leaderboard in one SQLite table, with a row's rank stored as its key. create() or
 * rebuild() must have made the table before write() runs, while load() takes a missing table as an
 * empty board. The functions return SQLite result codes and put the message in `error`. Only
 * rebuild() opens a transaction of its own.
 */
#include "platform/services/sqlite_leaders.h"

#include <sqlite3.h>

#include <climits>

namespace platform::sqlite_leaders {

namespace {

// Has no closing semicolon, so rebuild() adds one when it joins this into a longer script.
constexpr const char* kSchema =
    "CREATE TABLE leaders ("
    " place INTEGER PRIMARY KEY NOT NULL,"
    " score REAL NOT NULL,"
    " coins INTEGER NOT NULL,"
    " world TEXT NOT NULL,"
    " date TEXT NOT NULL"
    ")";

constexpr const char* kRows = "SELECT place, score, coins, world, date FROM leaders ORDER BY place";

// Copies the message at once, because a later call on the same connection may replace it.
int fail(sqlite3* db, int rc, std::string& error) {
  error = sqlite3_errmsg(db);
  return rc;
}

// False has two meanings: with rc at SQLITE_OK there is no such table, with any other rc the
// lookup failed. Callers must check rc.
bool exists(sqlite3* db, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db,
                          "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'leaders'",
                          -1, &stmt, nullptr);
  bool found = false;
  if (rc == SQLITE_OK) {
    const int step = sqlite3_step(stmt);
    found = step == SQLITE_ROW;
    if (step != SQLITE_ROW && step != SQLITE_DONE) rc = step;
  }
  sqlite3_finalize(stmt);
  return found;
}

std::string text(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its length, so the byte count belongs to the UTF-8 form; using that
  // count keeps embedded zero bytes.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : "";
}

}  // namespace

const char* schema() { return kSchema; }

int create(sqlite3* db, std::string& error) {
  int rc = SQLITE_OK;
  if (exists(db, rc) || rc != SQLITE_OK) return rc == SQLITE_OK ? SQLITE_OK : fail(db, rc, error);
  rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? SQLITE_OK : fail(db, rc, error);
}

int rebuild(sqlite3* db, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(
      db, "SELECT type FROM sqlite_schema WHERE name = 'leaders' AND type IN ('table', 'view')", -1,
      &stmt, nullptr);
  std::string type;
  // From here rc holds the step's result: SQLITE_ROW when something has the name, SQLITE_DONE when
  // nothing does. A failed prepare keeps its own code, so the test below catches both kinds of
  // failure.
  if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) type = text(stmt, 0);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(db, rc, error);
  // Dropping a table or a view drops its indexes and triggers with it, and fires none of them.
  const std::string drop = type == "view"    ? "DROP VIEW leaders;"
                           : type == "table" ? "DROP TABLE leaders;"
                                             : "";
  // sqlite3_exec() stops at the first statement that fails, so COMMIT is reached only if the drop
  // and the create both worked. BEGIN IMMEDIATE takes the write lock before anything is dropped.
  const std::string sql = "BEGIN IMMEDIATE;" + drop + kSchema + ";COMMIT";
  rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return SQLITE_OK;
  // Saved before the ROLLBACK, which would replace the message. If BEGIN itself failed, the
  // ROLLBACK has nothing to undo and its result is ignored.
  fail(db, rc, error);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

int load(sqlite3* db, std::vector<LeaderRow>& rows, int& skipped, std::string& error) {
  rows.clear();
  skipped = 0;
  int rc = SQLITE_OK;
  if (!exists(db, rc)) return rc == SQLITE_OK ? SQLITE_OK : fail(db, rc, error);
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, kRows, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, error);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const int scoreType = sqlite3_column_type(stmt, 1);
    const sqlite3_int64 coins = sqlite3_column_int64(stmt, 2);
    // SQLite does not hold a column to its declared type, so each value is checked. Coins are read
    // as 64 bits so that 3000000000 is seen as too large and skipped instead of being cut to an
    // int.
    const bool fits = (scoreType == SQLITE_FLOAT || scoreType == SQLITE_INTEGER) &&
                      sqlite3_column_type(stmt, 2) == SQLITE_INTEGER && coins >= INT_MIN &&
                      coins <= INT_MAX && sqlite3_column_type(stmt, 3) == SQLITE_TEXT &&
                      sqlite3_column_type(stmt, 4) == SQLITE_TEXT;
    if (!fits) {
      ++skipped;
      continue;
    }
    rows.push_back({static_cast<float>(sqlite3_column_double(stmt, 1)), static_cast<int>(coins),
                    text(stmt, 3), text(stmt, 4)});
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    // Rows read before the failure are dropped, so a caller never takes part of a board for the
    // whole.
    rows.clear();
    return rc;
  }
  return SQLITE_OK;
}

// On failure the DELETE may already have run, so the caller must roll back to keep the old rows.
int write(sqlite3* db, const std::vector<LeaderRow>& rows, std::string& error) {
  int rc = sqlite3_exec(db, "DELETE FROM leaders", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, error);
  sqlite3_stmt* insert = nullptr;
  rc = sqlite3_prepare_v2(
      db, "INSERT INTO leaders (place, score, coins, world, date) VALUES (?, ?, ?, ?, ?)", -1,
      &insert, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, error);
  int place = 1;
  // An empty board skips the loop, and this value makes that a success with the table left empty.
  rc = SQLITE_DONE;
  for (const LeaderRow& row : rows) {
    // A statement that has been stepped must be reset before it takes new bindings. All five are
    // bound again each time, so none carries over.
    sqlite3_reset(insert);
    // Places count from 1 in the order of the vector, and load() sorts by them to give the same
    // order back.
    sqlite3_bind_int(insert, 1, place++);
    sqlite3_bind_double(insert, 2, row.score);
    sqlite3_bind_int(insert, 3, row.coins);
    // SQLITE_STATIC makes SQLite use the row's own bytes without a copy; `rows` outlives the
    // statement, so they stay valid.
    sqlite3_bind_text(insert, 4, row.world.data(), static_cast<int>(row.world.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(insert, 5, row.date.data(), static_cast<int>(row.date.size()), SQLITE_STATIC);
    rc = sqlite3_step(insert);
    if (rc != SQLITE_DONE) break;
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(insert);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace platform::sqlite_leaders

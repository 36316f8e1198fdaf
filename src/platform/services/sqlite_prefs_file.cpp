/*
 * Opens the way to a preference database by turning SQLite results into verdicts that tell a
 * broken or foreign file from a passing fault. check() tests integrity, then compares the stored
 * CREATE statements with the expected ones; load() copies the rows into memory. They share nothing
 * but the caller's connection, and check() belongs before load(), which takes the prefs table as
 * given. The path helpers work without a connection, before any is opened.
 */
#include "platform/services/sqlite_prefs_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/services/sqlite_leaders.h"

namespace platform::prefs_file {

namespace {

// check() compares this text with what the file holds, so a changed column here makes stores
// created with the old text count as Damaged. The value column has no declared type, so SQLite
// keeps each value as it was bound.
constexpr const char* kSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// The statement with its spacing taken out, so the table written by hand from the schema page
// compares equal to ours: runs of white space become one space, none beside brackets and commas.
std::string squeeze(std::string_view sql) {
  std::string out;
  bool space = false;
  for (char c : sql) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = true;
      continue;
    }
    const bool tight = c == '(' || c == ')' || c == ',';
    const bool afterTight =
        !out.empty() && (out.back() == '(' || out.back() == ')' || out.back() == ',');
    // A gap is written only when the next character arrives, so trailing space vanishes. "prefs (
    // key  TEXT" becomes "prefs(key TEXT"; letter case is kept and must match.
    if (space && !out.empty() && !tight && !afterTight) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

std::string text(sqlite3_stmt* stmt, int column) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : "";
}

Verdict integrity(sqlite3* db, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  Verdict verdict = Verdict::Ok;
  // A sound file gives the single row "ok"; otherwise the first row is enough to condemn it. When
  // no row comes the result code decides, so a lock met here gives Busy, not Damaged.
  if (rc == SQLITE_ROW) {
    const std::string found = text(stmt, 0);
    if (found != "ok") {
      error = found;
      verdict = Verdict::Damaged;
    }
  } else {
    error = sqlite3_errmsg(db);
    verdict = classify(rc);
  }
  sqlite3_finalize(stmt);
  return verdict;
}

}  // namespace

Verdict classify(int rc) {
  // The low byte holds the primary code: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11,
  // SQLITE_CORRUPT. Codes not listed become Fault, so an unfamiliar error does not condemn the
  // file.
  switch (rc & 0xff) {
    case SQLITE_OK:
      return Verdict::Ok;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Verdict::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Verdict::Busy;
    default:
      return Verdict::Fault;
  }
}

std::string whyNotWritable(const std::filesystem::path& file) {
  // Opening tells what this process may do, root's overrides and read-only mounts included;
  // access() would answer for the real user instead.
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != ENOENT) {
    return std::string("the file: ") + std::strerror(errno);
  }
  // A missing file gets this far, since it may still be created. A bare file name has an empty
  // parent path, hence the current folder.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return std::string("its folder: ") + std::strerror(errno);
  return {};
}

bool hasJournal(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file.string() + "-wal", ec);
  return !ec && size > 0;
}

std::string readOnlyUri(const std::filesystem::path& file, bool immutable) {
  std::string uri = "file:";
  for (char c : file.string()) {
    // These three would be read as URI syntax. '#' is 0x23, so its halves 2 and 3 give "%23", and
    // "/a#1" becomes "file:/a%231?mode=ro".
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      const auto u = static_cast<unsigned char>(c);
      uri += '%';
      uri += kDigits[u >> 4];
      uri += kDigits[u & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

Verdict check(sqlite3* db, Schema& found, std::string& error) {
  if (Verdict v = integrity(db, error); v != Verdict::Ok) return v;

  // SQLite's own tables (statistics, sequences) may appear in any database and say nothing.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db,
                              "SELECT type, name, tbl_name, sql FROM sqlite_schema"
                              " WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                              -1, &stmt, nullptr);
  int objects = 0;
  bool ours = false;
  // The board's table and whatever hangs on it: its indexes and triggers, or a view in its place.
  int boardObjects = 0;
  bool boardOurs = false;
  // Turning OK into ROW lets the loop start only after a successful prepare; a failed one keeps
  // its code for the error handling below.
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string type = text(stmt, 0);
    const std::string name = text(stmt, 1);
    const bool table = type == "table";
    const std::string sql = squeeze(text(stmt, 3));
    // Indexes and triggers carry their table's name in tbl_name, so they count here. An exact
    // board with one index gives boardObjects 2 and is Misshapen, with the index named in
    // boardWhy.
    if (text(stmt, 2) == "leaders") {
      ++boardObjects;
      const bool exact = table && name == "leaders" && sql == squeeze(sqlite_leaders::schema());
      boardOurs = boardOurs || exact;
      if (!exact && found.boardWhy.empty())
        found.boardWhy = name != "leaders" ? "it has the " + type + " " + name
                         : table           ? "it has another shape"
                                           : "it is a " + type;
      continue;
    }
    ++objects;
    ours = ours || (table && name == "prefs" && sql == squeeze(kSchema));
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return classify(rc);
  found.empty = objects == 0 && boardObjects == 0;
  if (found.empty) return Verdict::Ok;
  if (ours && objects == 1) {
    found.board = boardObjects == 0                ? Schema::Board::Missing
                  : boardOurs && boardObjects == 1 ? Schema::Board::Ours
                                                   : Schema::Board::Misshapen;
    return Verdict::Ok;
  }
  // A lone leaders table ends here too: objects goes from 0 to 1, and the file is Damaged for want
  // of a prefs table.
  objects += boardObjects;
  error = objects == 1 ? "its one table is not the preference table"
                       : "it holds " + std::to_string(objects) + " tables or other objects";
  return Verdict::Damaged;
}

const char* schema() { return kSchema; }

Verdict load(sqlite3* db, PrefsTable& table, int& skipped, std::string& error) {
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr);
  skipped = 0;
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
    const std::string key = text(rows, 0);
    const std::string kind = text(rows, 1);
    // The storage type is read before the value, because a conversion can change what SQLite
    // reports.
    const int type = sqlite3_column_type(rows, 2);
    if (kind == "int") {
      const sqlite3_int64 v = sqlite3_column_int64(rows, 2);
      if (type == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX)
        table.put(key, static_cast<int>(v));
      else
        ++skipped;
    } else if (kind == "float") {
      if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
        table.put(key, static_cast<float>(sqlite3_column_double(rows, 2)));
      else
        ++skipped;
    } else if (kind == "text") {
      table.put(key, text(rows, 2));
    } else {
      ++skipped;
    }
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(rows);
  if (rc == SQLITE_DONE) return Verdict::Ok;
  // Rows read before the failure are dropped, so the caller gets a full table or an empty one.
  table.clear();
  return classify(rc);
}

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace platform::prefs_file

// What the preference store finds when it opens its SQLite file: the steps of an open, each
// telling damage (the file is not ours or is broken: move it aside) from a fault of the moment (a
// full disk, a permission, a lock: keep the file and work around it).
#pragma once

#include <filesystem>
#include <string>

#include "platform/services/prefs.h"

struct sqlite3;

namespace platform::prefs_file {

enum class Verdict {
  Ok,
  Damaged,  // not a database, broken inside, or a schema that is not exactly ours
  Busy,     // another connection holds a lock
  Fault,    // an I/O error, a full disk, a permission: nothing wrong with the file itself
};

// The verdict an SQLite result code gives.
Verdict classify(int rc);

// Why this process may not write the file (when it exists) or create files beside it, as the
// journal files of a database need; empty when it may.
std::string whyNotWritable(const std::filesystem::path& file);

// Whether a write-ahead journal with frames in it lies beside the file: a read that skips it
// would show older entries than the file holds.
bool hasJournal(const std::filesystem::path& file);

// An SQLite URI that opens the file read-only; `immutable` also skips locks and journal files,
// so nothing is created beside it.
std::string readOnlyUri(const std::filesystem::path& file, bool immutable);

// What the check found of the file's tables.
struct Schema {
  enum class Board {
    Missing,    // no leaderboard yet: the caller makes it
    Ours,       // the table exactly as the game makes it
    Misshapen,  // another shape, a view, or an index or trigger on it: the caller makes it anew
  };
  bool empty = false;  // no table at all: the caller makes both
  Board board = Board::Missing;
  std::string boardWhy;  // what is wrong with a misshapen board
};

// The integrity check, then the schema: exactly the "prefs" table, beside it the leaderboard
// and nothing else but SQLite's own tables, or no table at all. The leaderboard holds nothing
// that a run cannot earn again, so one of another shape beside our "prefs" is reported in
// `found`, not as damage. `error` says what was found.
Verdict check(sqlite3* db, Schema& found, std::string& error);

// The CREATE statement of the one table.
const char* schema();

// Fills the table from the file. Rows whose value does not fit their type are counted in
// `skipped` and left out.
Verdict load(sqlite3* db, PrefsTable& table, int& skipped, std::string& error);

// The message of an error as one log line: integrity reports come as several lines.
std::string oneLine(std::string text);

}  // namespace platform::prefs_file

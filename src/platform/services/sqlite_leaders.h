// The leaderboard's table in the preference store's SQLite file (docs/prefs-schema.md): its
// schema (checked with the file's, in sqlite_prefs_file), and its rows read and written inside
// the store's own transactions.
#pragma once

#include <string>
#include <vector>

#include "platform/services/prefs.h"

struct sqlite3;

namespace platform::sqlite_leaders {

// The CREATE statement of the table.
const char* schema();

// Creates the table when the file has none.
int create(sqlite3* db, std::string& error);
// Drops whatever stands under the table's name (a table of another shape with its indexes and
// triggers, or a view) and creates the table, in one transaction; nothing else is touched.
int rebuild(sqlite3* db, std::string& error);
// The rows in their order. Rows whose values do not fit their columns are counted in `skipped`
// and left out.
int load(sqlite3* db, std::vector<LeaderRow>& rows, int& skipped, std::string& error);
// Replaces every row; runs inside the caller's transaction.
int write(sqlite3* db, const std::vector<LeaderRow>& rows, std::string& error);

}  // namespace platform::sqlite_leaders

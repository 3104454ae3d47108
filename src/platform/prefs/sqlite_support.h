#pragma once

#include <sqlite3.h>

#include <string>

namespace platform::prefs_detail {

struct OpenProblem {
    std::string message;
    bool damaged = false;  // the file itself is bad, as opposed to the disk or another process
};

// Records what failed; always returns false so callers can `return Fail(...)`.
bool Fail(sqlite3* db, int code, const std::string& doing, OpenProblem& problem);
// Runs a statement and gives the first column of its first row (a pragma's answer).
bool QueryText(sqlite3* db, const char* sql, std::string& text, OpenProblem& problem);
bool Exec(sqlite3* db, const char* sql, OpenProblem& problem);

// Looks at an existing preferences file: it must open, pass the integrity check, hold no table
// but ours and, when it has the prefs table, have it in our shape. The hot journal of a killed
// write is rolled back first; a damaged file and its -wal are otherwise left exactly as they
// were, to be moved aside whole.
bool CheckExistingFile(const std::string& path, OpenProblem& problem);

}  // namespace platform::prefs_detail

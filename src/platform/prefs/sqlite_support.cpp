/*
 * Decides whether a preferences file found on disk can be used, and if not, whether the file
 * itself is to blame. SQLite failures go through Fail, which turns a result code into a message
 * and the `damaged` flag. CheckExistingFile asks its questions in order and stops at the first bad
 * answer.
 */
#include "platform/prefs/sqlite_support.h"

#include <filesystem>

#include "platform/prefs/sqlite_handles.h"

namespace platform::prefs_detail {

namespace {

bool IsDamageCode(int code) {
    // The low byte of an extended result code is the primary code: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xFF is 11, SQLITE_CORRUPT.
    switch (code & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:  // a database of some other shape: a different prefs table
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool Fail(sqlite3* db, int code, const std::string& doing, OpenProblem& problem) {
    problem.message = doing + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    problem.damaged = IsDamageCode(code);
    return false;
}

bool QueryText(sqlite3* db, const char* sql, std::string& text, OpenProblem& problem) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Owned before the code is looked at, so each return below finalizes it; finalizing null does
    // nothing.
    StatementPtr statement(raw);
    if (code != SQLITE_OK) return Fail(db, code, sql, problem);
    code = sqlite3_step(raw);
    if (code != SQLITE_ROW && code != SQLITE_DONE) return Fail(db, code, sql, problem);
    // No row and a NULL column both come out as empty text. The column's memory belongs to the
    // statement, so it is copied into `text` before the statement is finalized.
    const unsigned char* column = code == SQLITE_ROW ? sqlite3_column_text(raw, 0) : nullptr;
    text = column != nullptr ? reinterpret_cast<const char*>(column) : "";
    return true;
}

bool Exec(sqlite3* db, const char* sql, OpenProblem& problem) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK || Fail(db, code, sql, problem);
}

bool CheckExistingFile(const std::string& path, OpenProblem& problem) {
    std::error_code ec;
    // A missing file is no problem, and the open below has no create flag, so this check never
    // makes one.
    if (!std::filesystem::exists(path, ec)) return true;
    // Read-write, so that SQLite rolls back the hot journal of a killed write before the check
    // reads; no checkpoint on close, so a damaged log is never folded into the file.
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // A failed open usually still yields a handle that must be closed. Fail reads its message
    // before `db` closes it.
    DatabasePtr db(raw);
    if (code != SQLITE_OK) return Fail(raw, code, "opening", problem);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string answer;
    if (!QueryText(raw, "PRAGMA integrity_check", answer, problem)) return false;
    // A sound database answers with the single row "ok"; otherwise the first row describes a fault
    // and goes into the message.
    if (answer != "ok") {
        problem = {"integrity check: " + answer, true};
        return false;
    }
    // group_concat over no rows gives NULL, which QueryText turns into empty text, so an empty
    // answer means no foreign tables.
    if (!QueryText(raw,
                   "SELECT group_concat(name, ', ') FROM sqlite_master WHERE type = 'table' AND "
                   "name <> 'prefs' AND name NOT LIKE 'sqlite_%'",
                   answer, problem)) {
        return false;
    }
    if (!answer.empty()) {
        problem = {"it is a database of some other program (tables " + answer + ")", true};
        return false;
    }
    if (!QueryText(raw, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                   answer, problem)) {
        return false;
    }
    // A database without the prefs table passes. Otherwise LIMIT 0 makes SQLite resolve both
    // column names without reading a row; a missing column gives SQLITE_ERROR, which counts as
    // damage.
    return answer.empty() || Exec(raw, "SELECT key, value FROM prefs LIMIT 0", problem);
}

}  // namespace platform::prefs_detail

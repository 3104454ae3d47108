/*
 * Keeps integers and strings by key in one SQLite table, through a single connection and four
 * statements prepared once when the store opens. Opening goes in a fixed order: the directory, a
 * check of the existing file, moving it aside if it is damaged, then the connection with its
 * journal settings, table and statements. Each read or write afterwards binds its values to one of
 * those statements and steps it once. A failed read gives the caller's fallback, a failed write
 * only a warning, and the write observer hears of a write only after its step has succeeded.
 */
#include "platform/prefs/preferences.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/log/log.h"
#include "platform/prefs/prefs_files.h"
#include "platform/prefs/sqlite_handles.h"
#include "platform/prefs/sqlite_support.h"

namespace platform {

using prefs_detail::Connection;
using prefs_detail::DatabasePtr;
using prefs_detail::Exec;
using prefs_detail::OpenProblem;
using prefs_detail::QueryText;
using prefs_detail::StatementPtr;
using prefs_detail::StatementUse;

// The value column has no declared type, so SQLite keeps each value's own type (integer or
// text) and a read can tell an int key from a string key.
struct prefs_detail::Connection {
    // Declared first so that it is destroyed last: members go in reverse order, and the statements
    // must be finalized before their database is closed.
    DatabasePtr db;
    StatementPtr select;
    StatementPtr upsert;
    StatementPtr remove;
    StatementPtr removeAll;
};

namespace {

// Reading an int that does not fit (written by some other program) counts as a type mismatch.
constexpr sqlite3_int64 INT_LOW = std::numeric_limits<int>::min();
constexpr sqlite3_int64 INT_HIGH = std::numeric_limits<int>::max();

// The primary key on key is what makes the upsert replace a row instead of adding a second one.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";
// How long a statement waits for another connection's lock before it fails as busy.
constexpr int BUSY_TIMEOUT_MS = 2000;

// The statement takes over raw before the code is looked at; after a failed prepare raw is null,
// so it simply ends up empty.
bool Prepare(sqlite3* db, const char* sql, StatementPtr& statement, OpenProblem& problem) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code == SQLITE_OK || prefs_detail::Fail(db, code, sql, problem);
}

// Opens the file for use, after it has passed its check. The write-ahead log is turned on
// before the table is made, so even the very first write is never left in a rollback journal
// that a killed first start would leave behind.
bool Configure(sqlite3* db, Connection& open, OpenProblem& problem) {
    // SQLite may open a write-protected file read-only even when asked for read and write, so a
    // successful open does not yet prove that writes will work.
    if (sqlite3_db_readonly(db, "main") == 1) {
        problem = {"the file is read-only", false};
        return false;
    }
    std::string mode;
    if (!QueryText(db, "PRAGMA journal_mode=WAL", mode, problem)) return false;
    if (mode != "wal") {
        problem = {"write-ahead logging is not available here (journal mode " + mode + ")", false};
        return false;
    }
    // The table must exist before the statements are prepared, since SQLite resolves table names
    // while compiling them. The chain stops at the first step that fails.
    return Exec(db, "PRAGMA synchronous=FULL", problem) && Exec(db, CREATE_TABLE, problem) &&
           Prepare(db, "SELECT value FROM prefs WHERE key = ?1", open.select, problem) &&
           Prepare(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", open.upsert,
                   problem) &&
           Prepare(db, "DELETE FROM prefs WHERE key = ?1", open.remove, problem) &&
           Prepare(db, "DELETE FROM prefs", open.removeAll, problem);
}

std::unique_ptr<Connection> OpenConnection(const std::string& path, OpenProblem& problem) {
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto open = std::make_unique<Connection>();
    // SQLite usually hands out a handle even when opening fails, and it must be closed too, so it
    // gets its owner before the code is tested. The error is read from it while that owner is
    // still alive.
    open->db.reset(raw);
    if (code != SQLITE_OK) {
        prefs_detail::Fail(raw, code, "opening", problem);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Set before Configure, whose switch to WAL and table creation already need locks.
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    if (!Configure(raw, *open, problem)) return nullptr;
    return open;
}

// True when the key has a row; a failed read warns and reads as missing.
bool StepToRow(sqlite3* db, StatementUse& use, const std::string& key, const std::string& path) {
    const int code = use.Step();
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) {
        LogWarning("could not read the preference \"%s\" from %s: %s", key.c_str(), path.c_str(),
                   sqlite3_errmsg(db));
    }
    return false;
}

// No transaction is opened around the statement, so SQLite commits it by itself, and SQLITE_DONE
// means that the commit has succeeded.
bool Commit(sqlite3* db, StatementUse& use, const std::string& what, const std::string& path) {
    if (use.Step() == SQLITE_DONE) return true;
    LogWarning("could not save %s in %s: %s; the stored value is unchanged", what.c_str(),
               path.c_str(), sqlite3_errmsg(db));
    return false;
}

}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const std::string& dataDir, std::string& error) {
    if (!prefs_detail::EnsureWritableDirectory(dataDir, error)) return nullptr;
    const std::string path = (std::filesystem::path(dataDir) / FILE_NAME).string();

    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0) {
        // What a first start killed before its first write leaves: there is nothing to keep.
        LogWarning("the preferences file %s is empty; starting with default settings",
                   path.c_str());
    }
    OpenProblem problem;
    if (!prefs_detail::CheckExistingFile(path, problem)) {
        // Only a file reported as damaged is moved away. After any other problem it stays where it
        // is and opening fails, so usable settings are not replaced by an empty store.
        if (!problem.damaged) {
            error = "cannot open the preferences file " + path + ": " + problem.message;
            return nullptr;
        }
        std::string movedTo;
        if (!prefs_detail::MoveAsideDamagedFile(path, movedTo, error)) return nullptr;
        LogWarning(
            "the preferences file %s could not be used (%s); moved it to %s and starting "
            "with default settings",
            path.c_str(), problem.message.c_str(), movedTo.c_str());
        // Clears the old file's problem so that it cannot be mistaken for one met while opening
        // the new file.
        problem = {};
    }
    std::unique_ptr<Connection> open = OpenConnection(path, problem);
    if (open == nullptr) {
        error = "cannot open the preferences file " + path + ": " + problem.message;
        return nullptr;
    }
    return std::unique_ptr<Preferences>(new Preferences(path, std::move(open)));
}

Preferences::Preferences(std::string path, std::unique_ptr<Connection> open)
    : filePath(std::move(path)), connection(std::move(open)) {}

// Defined here because destroying the connection needs the complete Connection type, which the
// header only declares.
Preferences::~Preferences() = default;

int Preferences::GetInt(const std::string& key, int fallback) const {
    StatementUse use(connection->select.get());
    use.BindText(1, key);
    if (!StepToRow(connection->db.get(), use, key, filePath)) return fallback;
    // The type is tested before the value is fetched, because SQLite would otherwise convert: a
    // stored text "12" would read as 12.
    if (sqlite3_column_type(use.Get(), 0) != SQLITE_INTEGER) return fallback;
    const sqlite3_int64 value = sqlite3_column_int64(use.Get(), 0);
    // With a 32-bit int, a stored 3000000000 is above 2147483647 and gives the fallback rather
    // than a wrapped number.
    return value >= INT_LOW && value <= INT_HIGH ? static_cast<int>(value) : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    StatementUse use(connection->select.get());
    use.BindText(1, key);
    if (!StepToRow(connection->db.get(), use, key, filePath)) return fallback;
    if (sqlite3_column_type(use.Get(), 0) != SQLITE_TEXT) return fallback;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.Get(), 0));
    if (text == nullptr) return fallback;  // out of memory while converting
    // The length is asked for after the text, so it counts the bytes of that same UTF-8 form, and
    // text with a zero byte inside comes back whole. The string copies the bytes because SQLite's
    // pointer lasts only until the statement moves on.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(use.Get(), 0)));
}

// Looks at the row only, not at its type: a key holding text is present here although GetInt gives
// its fallback.
bool Preferences::HasKey(const std::string& key) const {
    StatementUse use(connection->select.get());
    use.BindText(1, key);
    return StepToRow(connection->db.get(), use, key, filePath);
}

// Replaces the whole row, so a key that held a string becomes an int key.
void Preferences::SetInt(const std::string& key, int value) {
    StatementUse use(connection->upsert.get());
    use.BindText(1, key);
    use.BindInt(2, value);
    if (Commit(connection->db.get(), use, "the preference \"" + key + "\"", filePath))
        Committed({Change::Kind::Int, key, value, {}});
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    StatementUse use(connection->upsert.get());
    use.BindText(1, key);
    use.BindText(2, value);
    if (Commit(connection->db.get(), use, "the preference \"" + key + "\"", filePath))
        Committed({Change::Kind::String, key, 0, value});
}

// Removing a key that has no row also ends in SQLITE_DONE, so the observer is told of it all the
// same.
void Preferences::DeleteKey(const std::string& key) {
    StatementUse use(connection->remove.get());
    use.BindText(1, key);
    if (Commit(connection->db.get(), use, "the removal of the preference \"" + key + "\"",
               filePath))
        Committed({Change::Kind::Delete, key, 0, {}});
}

void Preferences::DeleteAll() {
    StatementUse use(connection->removeAll.get());
    if (Commit(connection->db.get(), use, "the removal of every preference", filePath))
        Committed({Change::Kind::DeleteAll, {}, 0, {}});
}

// Runs inside the write call, before it returns to its caller.
void Preferences::Committed(const Change& change) const {
    if (writeObserver) writeObserver(change);
}

Preferences::Durability Preferences::ReadDurability() const {
    Durability durability;
    OpenProblem problem;
    std::string synchronous;
    // A failed query is not reported: synchronous then stays at -1, which tells it apart from a
    // real answer such as "2", read as 2.
    if (QueryText(connection->db.get(), "PRAGMA journal_mode", durability.journalMode, problem) &&
        QueryText(connection->db.get(), "PRAGMA synchronous", synchronous, problem)) {
        durability.synchronous = std::atoi(synchronous.c_str());
    }
    return durability;
}

}  // namespace platform

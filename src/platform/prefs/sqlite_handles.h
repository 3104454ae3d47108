#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace platform::prefs_detail {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a kept statement when a call is done with it, so it is ready for the next call and
// holds no read lock in between.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* used) : statement(used) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    // The text is only read during the next step, which happens before the caller's string dies.
    void BindText(int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }
    void BindInt(int index, int value) { sqlite3_bind_int(statement, index, value); }
    int Step() { return sqlite3_step(statement); }
    sqlite3_stmt* Get() const { return statement; }

private:
    sqlite3_stmt* statement;
};

}  // namespace platform::prefs_detail

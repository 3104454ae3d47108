#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

namespace prefs_detail {
struct Connection;
}

// The preferences store: integers and strings by key in an SQLite database in the data
// directory, one row per key. Every write is committed before it returns (WAL with
// synchronous=FULL), so a crash or a power loss keeps the last write. Reads go to the database
// (no cache), so what is read is always what is stored. Main loop only: not thread-safe.
class Preferences {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Creates the data directory (and its parents) when missing. Fails with a message naming
    // the directory when it cannot be created or written. A file that will not open or fails
    // its integrity check is moved aside with a timestamp, a warning goes to stderr, and the
    // store starts empty.
    static std::unique_ptr<Preferences> Open(const std::string& dataDir, std::string& error);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key stored with the other type reads as missing, as on a phone's key-value store.
    int GetInt(const std::string& key, int fallback) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;
    bool HasKey(const std::string& key) const;

    // A write that fails (disk full, ...) prints a warning and leaves the stored value as it was.
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::string& FilePath() const { return filePath; }

    // What the connection runs with, as SQLite answers (journal mode "wal", synchronous 2 for
    // FULL): no test that only writes and reads back can tell a store that syncs from one that
    // does not, so a test reads these.
    struct Durability {
        std::string journalMode;
        int synchronous = -1;
    };
    Durability ReadDurability() const;

    // A committed write, as told to the write observer.
    struct Change {
        enum class Kind { Int, String, Delete, DeleteAll };
        Kind kind = Kind::Int;
        std::string key;
        int number = 0;
        std::string text;
    };
    // Hears every write once it is committed (the browser keeps a copy until its save finished).
    void SetWriteObserver(std::function<void(const Change&)> observer) {
        writeObserver = std::move(observer);
    }

private:
    Preferences(std::string path, std::unique_ptr<prefs_detail::Connection> open);

    void Committed(const Change& change) const;

    std::string filePath;
    std::unique_ptr<prefs_detail::Connection> connection;
    std::function<void(const Change&)> writeObserver;
};

}  // namespace platform

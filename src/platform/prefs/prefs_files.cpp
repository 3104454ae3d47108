/*
 * Prepares the directory that holds the preferences database and renames a damaged database out of
 * the way. Neither public function throws on a filesystem error: each returns false and leaves a
 * message in `error`. A damaged file is kept under a time-stamped name, never deleted.
 */
#include "platform/prefs/prefs_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace platform::prefs_detail {

namespace fs = std::filesystem;

namespace {

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string FreeDamagedName(const std::string& file) {
    const std::string base = file + ".damaged-" + LocalTimestamp();
    std::string name = base;
    std::error_code ec;
    // The log name is tested as well, so a leftover "-wal" of an earlier damaged file is not
    // overwritten. Counting starts at 2: a second damaged file within the same second gets the
    // name ending in "-2".
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

bool EnsureWritableDirectory(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        error = "the data directory " + dir + " is a file, not a directory; it is left as it is";
        return false;
    }
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the data directory " + dir + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        error = "the data directory " + dir + " is not a directory";
        return false;
    }
    // mkstemp writes the name it picked over the X's, so `probe` must be a mutable string, and
    // unlink then gets the real name.
    std::string probe = (fs::path(dir) / ".write-test-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        error = "the data directory " + dir + " is not writable (" + std::strerror(errno) +
                "), so no progress could be saved";
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool MoveAsideDamagedFile(const std::string& file, std::string& movedTo, std::string& error) {
    movedTo = FreeDamagedName(file);
    // SQLite finds a log by the database name plus its suffix, so all three must take the same new
    // base name to stay usable together. Companions that do not exist are skipped.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = file + suffix;
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, movedTo + suffix, ec);
        if (ec) {
            error = "cannot move the damaged preferences file " + from + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace platform::prefs_detail

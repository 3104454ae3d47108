#pragma once

#include <string>

namespace platform::prefs_detail {

// Creates the directory and its parents when missing, then proves it writable by creating and
// removing a file in it. On failure `error` names the directory and the reason.
bool EnsureWritableDirectory(const std::string& dir, std::string& error);

// Renames the database file and its -wal and -shm companions to
// "<file>.damaged-YYYYMMDD-HHMMSS" (plus a counter when that name is taken). Sets `movedTo`.
bool MoveAsideDamagedFile(const std::string& file, std::string& movedTo, std::string& error);

}  // namespace platform::prefs_detail

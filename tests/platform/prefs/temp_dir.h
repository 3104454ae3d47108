/*
 * Gives a test its own directory, created on construction and deleted with the object.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// A fresh directory per test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "soulspire-prefs-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place. On failure path stays empty, and
        // the destructor then removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Sub(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

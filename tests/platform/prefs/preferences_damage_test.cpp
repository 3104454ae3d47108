/*
 * Spoils a preferences file in three ways (random-looking bytes, an overwritten page, a sound
 * database with the wrong table) and checks how the store recovers. Each test writes its spoiled
 * file into its own temporary directory and passes the exact bytes to one shared check. That check
 * opens the store, captures the warning, compares the moved file with those bytes, then writes a
 * value and reopens to show that the replacement persists. Files and handles must be closed before
 * the store is opened, so that the bytes compared are the bytes on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "platform/prefs/preferences.h"
#include "temp_dir.h"

namespace {

using platform::Preferences;
namespace fs = std::filesystem;

// Directory iteration has no set order, so the names are sorted. A main file then comes before its
// own "-wal" companion, whose name is the same text with more after it, and callers can take
// element 0 as the main file.
std::vector<std::string> DamagedFilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite3.damaged-")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opens the store over a file that has been spoiled, and checks that the file was moved aside
// whole with a warning naming where it went, and that the new store is empty and works.
void ExpectMovedAsideAndFresh(const TempDir& tmp, const std::string& spoiled) {
    // The capture ends before the first assertion, because a failing ASSERT returns at once and
    // would leave stderr captured.
    testing::internal::CaptureStderr();
    std::string error;
    auto prefs = Preferences::Open(tmp.path.string(), error);
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_NE(prefs, nullptr) << error;

    const std::vector<std::string> damaged = DamagedFilesIn(tmp.path);
    ASSERT_FALSE(damaged.empty()) << warnings;
    EXPECT_TRUE(std::regex_match(damaged[0], std::regex(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6})")))
        << damaged[0];
    EXPECT_THAT(warnings, testing::HasSubstr("warning:"));
    EXPECT_THAT(warnings, testing::HasSubstr((tmp.path / damaged[0]).string()));
    EXPECT_TRUE(ReadAll(tmp.path / damaged[0]) == spoiled) << "the moved file was changed";

    EXPECT_FALSE(prefs->HasKey("GemCount"));
    prefs->SetInt("GemCount", 50);
    // The first store is released before the second is opened, so the 50 must come from disk and
    // not from the earlier object.
    prefs.reset();
    prefs = Preferences::Open(tmp.path.string(), error);
    ASSERT_NE(prefs, nullptr) << error;
    EXPECT_EQ(prefs->GetInt("GemCount", 0), 50);
    EXPECT_EQ(DamagedFilesIn(tmp.path), damaged);  // the new file is sound
}

TEST(PreferencesDamage, GarbageFileIsMovedAside) {
    TempDir tmp;
    std::string garbage;
    // The bytes run 0, 138, 25 and so on, repeating every 251. The first is not the "S" that
    // starts an SQLite header, so the file cannot pass for a database.
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 251);
    std::ofstream(tmp.path / Preferences::FILE_NAME, std::ios::binary) << garbage;
    std::ofstream(tmp.path / "prefs.sqlite3-wal", std::ios::binary) << "junk";
    ExpectMovedAsideAndFresh(tmp, garbage);
    EXPECT_EQ(ReadAll(tmp.path / (DamagedFilesIn(tmp.path)[0] + "-wal")), "junk");
}

// A sound header over spoiled pages opens, so only the integrity check can catch it.
TEST(PreferencesDamage, SpoiledPagesFailTheIntegrityCheck) {
    TempDir tmp;
    {
        std::string error;
        auto prefs = Preferences::Open(tmp.path.string(), error);
        ASSERT_NE(prefs, nullptr) << error;
        for (int i = 0; i < 400; ++i)
            prefs->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }  // closing the last connection folds the log into the main file
    const fs::path file = tmp.path / Preferences::FILE_NAME;
    std::string bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 8U * 4096U);
    // Overwrites bytes 8192 to 12287. With 4096-byte pages that is page 3, so the header in page 1
    // stays intact.
    for (std::size_t i = 2 * 4096; i < 2 * 4096 + 4096; ++i) bytes[i] = static_cast<char>(0x5A);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    ExpectMovedAsideAndFresh(tmp, bytes);
}

// This file is a healthy SQLite database, so neither its header nor its pages give it away; the
// columns of its prefs table do.
TEST(PreferencesDamage, DatabaseOfAnotherShapeIsMovedAside) {
    TempDir tmp;
    const std::string file = (tmp.path / Preferences::FILE_NAME).string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, number INTEGER)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ExpectMovedAsideAndFresh(tmp, ReadAll(file));
}

}  // namespace

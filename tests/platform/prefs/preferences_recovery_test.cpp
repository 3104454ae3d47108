/*
 * Brings a data directory into a state that a kill, another program or the file system can leave
 * behind, opens it with Preferences::Open and checks what is kept, moved aside or reported.
 * Writers that must die uncleanly run in a forked child, which leaves through _exit or SIGKILL so
 * that no destructor tidies up the files. The parent waits for the child before it opens the
 * store, so the dead process holds no lock by then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/prefs/preferences.h"
#include "temp_dir.h"

namespace {

using platform::Preferences;
namespace fs = std::filesystem;

bool AnyDamagedFile(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) return true;
    }
    return false;
}

// Child side: a write of the old first start (table made in a rollback journal) that is cut
// off mid-transaction, leaving a hot journal beside a half-written file.
[[noreturn]] void DieMidTransaction(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(3);
    // A one-page cache makes SQLite spill changed pages into the database file before the commit.
    // With a larger cache the 400 KB of rows below could stay in memory, and the file would not be
    // half written.
    sqlite3_exec(db, "PRAGMA cache_size=1", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)", nullptr, nullptr,
                 nullptr);
    // Runs before BEGIN, so SQLite commits it at once; this is the value that must outlive the
    // rollback.
    sqlite3_exec(db, "INSERT INTO prefs VALUES ('GemCount', 50)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < 2000; ++i) {
        const std::string sql = "INSERT INTO prefs VALUES ('k" + std::to_string(i) + "', '" +
                                std::string(200, 'x') + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    _exit(0);  // no commit, no close: as a kill would leave it
}

TEST(PreferencesRecovery, AHotJournalIsRolledBackAndTheStoreOpens) {
    TempDir tmp;
    const std::string file = tmp.Sub(Preferences::FILE_NAME);
    const pid_t child = fork();
    if (child == 0) DieMidTransaction(file);
    int status = 0;
    waitpid(child, &status, 0);
    // SQLite deletes the rollback journal on commit, so finding it shows that the transaction was
    // still open. Without it the checks below could pass with nothing rolled back.
    ASSERT_TRUE(fs::exists(file + "-journal")) << "the child left no hot journal";

    std::string error;
    auto prefs = Preferences::Open(tmp.path.string(), error);
    ASSERT_NE(prefs, nullptr) << error;
    EXPECT_FALSE(AnyDamagedFile(tmp.path));
    EXPECT_EQ(prefs->GetInt("GemCount", -1), 50) << "the committed write survives";
    EXPECT_FALSE(prefs->HasKey("k0")) << "the cut-off transaction is rolled back";
    prefs->SetInt("GemCount", 40);
    EXPECT_EQ(prefs->GetInt("GemCount", -1), 40);
}

// A first start killed at any moment must leave a store that the next start opens.
TEST(PreferencesRecovery, FirstStartsKilledAtAnyMomentNeverLockThePlayerOut) {
    for (int trial = 0; trial < 24; ++trial) {
        TempDir tmp;
        const pid_t child = fork();
        if (child == 0) {
            std::string error;
            auto prefs = Preferences::Open(tmp.path.string(), error);
            if (prefs == nullptr) _exit(3);
            for (int i = 0;; ++i) prefs->SetInt("GemCount", i);
        }
        // The pause grows from 0 to 23 * 250 = 5750 microseconds, so the kills can fall before the
        // file exists, while it is set up or during the endless writes.
        std::this_thread::sleep_for(std::chrono::microseconds(250 * trial));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        testing::internal::CaptureStderr();
        std::string error;
        auto prefs = Preferences::Open(tmp.path.string(), error);
        const std::string warnings = testing::internal::GetCapturedStderr();
        ASSERT_NE(prefs, nullptr) << "trial " << trial << ": " << error;
        EXPECT_FALSE(AnyDamagedFile(tmp.path)) << "trial " << trial << ": " << warnings;
        // The number left by the child is not checked, as the kill may have come before its first
        // write; only a fresh write and read must work.
        prefs->SetInt("GemCount", 7);
        EXPECT_EQ(prefs->GetInt("GemCount", -1), 7);
    }
}

TEST(PreferencesRecovery, AnEmptyFileIsReportedAndUsed) {
    TempDir tmp;
    // SQLite takes a file of zero bytes for a new database, so Open can go on using it and need
    // not move it aside.
    std::ofstream(tmp.path / Preferences::FILE_NAME).close();
    testing::internal::CaptureStderr();
    std::string error;
    auto prefs = Preferences::Open(tmp.path.string(), error);
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_NE(prefs, nullptr) << error;
    EXPECT_THAT(warnings, testing::HasSubstr("is empty"));
    EXPECT_FALSE(AnyDamagedFile(tmp.path));
    prefs->SetInt("GemCount", 50);
    EXPECT_EQ(prefs->GetInt("GemCount", -1), 50);
}

// A database of some other program is not ours to write into: it is moved aside whole.
TEST(PreferencesRecovery, ADatabaseWithAForeignTableIsMovedAsideUntouched) {
    TempDir tmp;
    const std::string file = tmp.Sub(Preferences::FILE_NAME);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('a')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    std::ifstream in(file, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), {}};

    testing::internal::CaptureStderr();
    std::string error;
    auto prefs = Preferences::Open(tmp.path.string(), error);
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_NE(prefs, nullptr) << error;
    EXPECT_THAT(warnings, testing::HasSubstr("tables contacts"));
    // Must stop the test here: with no moved file the loop below would compare nothing and pass.
    ASSERT_TRUE(AnyDamagedFile(tmp.path));
    for (const auto& entry : fs::directory_iterator(tmp.path)) {
        const std::string name = entry.path().filename().string();
        // The -wal and -shm companions carry the same prefix but are not the database, so their
        // bytes are not compared.
        if (!name.starts_with("prefs.sqlite3.damaged-") || name.ends_with("-wal") ||
            name.ends_with("-shm"))
            continue;
        std::ifstream moved(entry.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), before);
    }
    EXPECT_FALSE(prefs->HasKey("GemCount"));
}

TEST(PreferencesRecovery, ADataDirectoryThatIsAFileIsNamedAndLeftAlone) {
    TempDir tmp;
    const std::string notADir = tmp.Sub("data");
    std::ofstream(notADir) << "a letter";
    std::string error;
    EXPECT_EQ(Preferences::Open(notADir, error), nullptr);
    EXPECT_THAT(error, testing::HasSubstr(notADir));
    EXPECT_THAT(error, testing::HasSubstr("is a file"));
    std::ifstream in(notADir);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a letter");
}

TEST(PreferencesRecovery, AReadOnlyDataDirectoryIsNamed) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir tmp;
    fs::permissions(tmp.path, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_EQ(Preferences::Open(tmp.path.string(), error), nullptr);
    EXPECT_THAT(error, testing::HasSubstr("not writable"));
    // Deleting entries needs write permission on the directory, so it is given back before tmp
    // goes out of scope. The checks above are EXPECTs, which do not leave the test, so this line
    // runs even when they fail.
    fs::permissions(tmp.path, fs::perms::owner_all);
}

}  // namespace

#include "platform/prefs/preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <vector>

#include "temp_dir.h"

namespace {

using platform::Preferences;

// ASSERT macros need a function returning void, so this one uses EXPECT and may return null.
// Callers therefore assert on the result before using it.
std::unique_ptr<Preferences> OpenOrFail(const std::string& dir) {
    std::string error;
    auto prefs = Preferences::Open(dir, error);
    EXPECT_NE(prefs, nullptr) << error;
    return prefs;
}

TEST(Preferences, ValuesSurviveARestart) {
    TempDir tmp;
    const std::string dir = tmp.Sub("nested/data");  // parents are created too
    {
        auto prefs = OpenOrFail(dir);
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("GemCount", 50);
        prefs->SetInt("GemCount", 40);  // the later write replaces the earlier one
        prefs->SetString("LevelStarData", std::string(49, '4'));
        // An empty string is a stored value, not a missing key: the read below must give "" and
        // not "fallback".
        prefs->SetString("Empty", "");
        prefs->SetInt("Gone", 1);
        prefs->DeleteKey("Gone");
    }
    auto prefs = OpenOrFail(dir);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt("GemCount", -1), 40);
    EXPECT_EQ(prefs->GetString("LevelStarData", ""), std::string(49, '4'));
    EXPECT_TRUE(prefs->HasKey("Empty"));
    EXPECT_EQ(prefs->GetString("Empty", "fallback"), "");
    EXPECT_FALSE(prefs->HasKey("Gone"));
    EXPECT_EQ(prefs->GetInt("Gone", 7), 7);

    prefs->DeleteAll();
    prefs.reset();
    prefs = OpenOrFail(dir);
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->HasKey("GemCount"));
    EXPECT_FALSE(prefs->HasKey("LevelStarData"));
}

// Writes and reads pass just as well with syncing off, so the settings themselves are read back:
// every write goes through the write-ahead log and waits for the disk, also after a reopen.
TEST(Preferences, TheStoreSyncsEveryWriteThroughTheWriteAheadLog) {
    TempDir tmp;
    for (int open = 0; open < 2; ++open) {
        auto prefs = OpenOrFail(tmp.Sub("data"));
        ASSERT_NE(prefs, nullptr);
        const Preferences::Durability durability = prefs->ReadDurability();
        EXPECT_EQ(durability.journalMode, "wal") << "open " << open;
        EXPECT_EQ(durability.synchronous, 2) << "open " << open << ": 2 is FULL";
        prefs->SetInt("GemCount", open);
    }
}

// The browser keeps a journal of writes from what the observer hears, so it must hear each
// committed write once, in order, with its value.
TEST(Preferences, TheWriteObserverHearsEveryCommittedWriteInOrder) {
    TempDir tmp;
    auto prefs = OpenOrFail(tmp.Sub("data"));
    ASSERT_NE(prefs, nullptr);
    std::vector<Preferences::Change> heard;
    prefs->SetWriteObserver(
        [&heard](const Preferences::Change& change) { heard.push_back(change); });
    prefs->SetInt("GemCount", 40);
    prefs->SetString("LevelStarData", "0444");
    prefs->DeleteKey("GemCount");
    prefs->DeleteAll();
    using Kind = Preferences::Change::Kind;
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].kind, Kind::Int);
    EXPECT_EQ(heard[0].key, "GemCount");
    EXPECT_EQ(heard[0].number, 40);
    EXPECT_EQ(heard[1].kind, Kind::String);
    EXPECT_EQ(heard[1].key, "LevelStarData");
    EXPECT_EQ(heard[1].text, "0444");
    EXPECT_EQ(heard[2].kind, Kind::Delete);
    EXPECT_EQ(heard[2].key, "GemCount");
    EXPECT_EQ(heard[3].kind, Kind::DeleteAll);
}

TEST(Preferences, KeysAndTextsAreStoredExactly) {
    TempDir tmp;
    auto prefs = OpenOrFail(tmp.Sub("data"));
    ASSERT_NE(prefs, nullptr);
    // The zero byte is added as a separate char, since a literal holding it would be cut there
    // when converted to std::string.
    const std::string awkward = std::string("it\xE2\x80\x99s '; DROP TABLE prefs; --") + '\0' + "x";
    prefs->SetString(awkward, awkward);
    prefs->SetInt("min", std::numeric_limits<int>::min());
    prefs->SetInt("max", std::numeric_limits<int>::max());
    EXPECT_EQ(prefs->GetString(awkward, ""), awkward);
    EXPECT_EQ(prefs->GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->GetInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_FALSE(prefs->HasKey("it"));  // keys are not cut at a quote or a zero byte
}

TEST(Preferences, ReadingWithTheOtherTypeGivesTheFallback) {
    TempDir tmp;
    auto prefs = OpenOrFail(tmp.Sub("data"));
    ASSERT_NE(prefs, nullptr);
    prefs->SetInt("SoundSetting", 1);
    prefs->SetString("UpgradeData", "101");
    prefs->SetString("Numeric", "12");  // text that looks like a number is still text

    EXPECT_EQ(prefs->GetString("SoundSetting", "none"), "none");
    EXPECT_EQ(prefs->GetInt("UpgradeData", -5), -5);
    EXPECT_EQ(prefs->GetInt("Numeric", -5), -5);
    EXPECT_EQ(prefs->GetString("Missing", "none"), "none");
    EXPECT_EQ(prefs->GetInt("Missing", -5), -5);

    // A key rewritten with the other type takes the new type.
    prefs->SetString("SoundSetting", "on");
    // The old integer 1 must be gone after the rewrite, so the read gives the fallback.
    EXPECT_EQ(prefs->GetInt("SoundSetting", -5), -5);
    EXPECT_EQ(prefs->GetString("SoundSetting", ""), "on");
}

TEST(Preferences, AnUnwritableDataDirectoryIsAnErrorAtOpen) {
    TempDir tmp;
    const std::string file = tmp.Sub("plain-file");
    std::ofstream(file) << "not a directory";
    // A regular file in the path blocks directory creation for every user, root included, which
    // permission bits would not do.
    for (const std::string& dir : {file + "/sub", file}) {
        std::string error;
        EXPECT_EQ(Preferences::Open(dir, error), nullptr) << dir;
        EXPECT_NE(error.find(dir), std::string::npos) << error;
    }
}

}  // namespace

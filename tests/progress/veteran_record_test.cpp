/*
 * Checks the record of veteran wins, a text of 49 characters with a 1 for each level won, kept
 * apart from the level stars. RecordWin returns true only for a first win, and ReadRecord repairs
 * what it returns without storing it.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/screen_game.h"
#include "progress/veteran_record.h"

using screens_test::ScreenGame;

TEST(VeteranRecord, AFirstWinIsStoredAndPaidOnceBesideTheLevelStars) {
    ScreenGame game;
    game.Start();
    platform::Preferences& prefs = game.Prefs();
    EXPECT_EQ(veteran_record::ReadRecord(prefs), std::string(49, '0'));
    EXPECT_FALSE(prefs.HasKey("VeteranData")) << "reading makes no record";
    EXPECT_TRUE(veteran_record::RecordWin(prefs, 3));
    EXPECT_FALSE(veteran_record::RecordWin(prefs, 3)) << "a second win is no first";
    EXPECT_TRUE(veteran_record::RecordWin(prefs, 48));
    EXPECT_FALSE(veteran_record::RecordWin(prefs, 49));
    EXPECT_FALSE(veteran_record::RecordWin(prefs, -1));
    // Levels 3 and 48 are set, 4 + 44 + 1 = 49 characters; the refused 49 and -1 left no trace.
    EXPECT_EQ(prefs.GetString("VeteranData", ""), std::string("0001") + std::string(44, '0') + "1");
    EXPECT_FALSE(prefs.HasKey("LevelStarData"));
}

TEST(VeteranRecord, ADamagedRecordReadsAsNotWonWhereDamaged) {
    ScreenGame game;
    game.Start();
    platform::Preferences& prefs = game.Prefs();
    prefs.SetString("VeteranData", "1x1");
    const std::string record = veteran_record::ReadRecord(prefs);
    EXPECT_EQ(record, "101" + std::string(46, '0'));
    EXPECT_TRUE(veteran_record::Won(record, 2));
    EXPECT_FALSE(veteran_record::Won(record, 1));
    // Past the end of the record counts as not won.
    EXPECT_FALSE(veteran_record::Won(record, 60));
    // The damaged place counts as not won, so this is a first win, and storing it writes the full
    // repaired text.
    EXPECT_TRUE(veteran_record::RecordWin(prefs, 1));
    EXPECT_EQ(prefs.GetString("VeteranData", ""), "111" + std::string(46, '0')) << "repaired";
}

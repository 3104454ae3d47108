/*
 * Damages the preferences store and checks how the game recovers. Each round starts a fresh game,
 * writes a bad value through a second SQLite connection with StoreRaw, then makes the game read it
 * while stderr is captured. The captured text must hold a single warning, and afterwards both the
 * game's state and the store must show the repaired value. The other tests push the gem count past
 * its limits and give the last played day impossible values, which also shows when the daily bonus
 * is paid.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <variant>

#include "core/strings.h"
#include "progress/screen_game.h"
#include "progress/upgrade_detail_handle.h"
#include "progress/veteran_record.h"

using screens_test::ScreenGame;

namespace {

// An empty tag: it only tells StoreRaw to bind its fixed two bytes as a blob.
struct Blob {};
using Stored = std::variant<int, std::string, Blob, double>;

// Writes a value of any SQLite type under the key, beside the game's own open connection, as
// another program or a damaged disk might leave it.
void StoreRaw(ScreenGame& game, const std::string& key, const Stored& value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(game.Prefs().FilePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // OR REPLACE lets the bad value take the place of a row the game has already written under the
    // same key.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // A variant holds one alternative at a time, so just one of these four binds runs, each with
    // its own SQLite type.
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(st, 2, *i);
    if (const auto* s = std::get_if<std::string>(&value))
        sqlite3_bind_text(st, 2, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    if (std::holds_alternative<Blob>(value)) sqlite3_bind_blob(st, 2, "\x00\xff", 2, SQLITE_STATIC);
    if (const double* d = std::get_if<double>(&value)) sqlite3_bind_double(st, 2, *d);
    // Outside a transaction the row is committed once the step is done, which makes it visible to
    // the game's connection. A locked database would fail here.
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    // The statement has to go first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Counts the places where "warning:" stands in the text; each search starts one past the last hit,
// and a text without any gives 0.
int Warnings(const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("warning:"); at != std::string::npos;
         at = text.find("warning:", at + 1))
        ++n;
    return n;
}

const std::string GEMS(Strings::GEM_COUNT);
const std::string SOUND(Strings::SOUND_SETTING);
const std::string UPGRADES(Strings::UPGRADE_DATA);
const std::string STARS(Strings::LEVEL_STAR_DATA);
const std::string DAY(Strings::LAST_PLAYED_DAY);
const std::string VETERANS(Strings::VETERAN_DATA);

struct BadValue {
    std::string key;
    Stored stored;
    // Reads the value as the game does, twice: the warning must come with the first read only.
    std::function<void(ScreenGame&)> read;
    // Runs after the capture has ended, so what it prints is not counted.
    std::function<void(ScreenGame&)> expect;
};

void ShowGems(ScreenGame& game) {
    game.EnterMap();
}

// Checks the count in play and the stored one. The fallback of -1 makes a missing key fail instead
// of passing for a value.
void ExpectGems(int gems, ScreenGame& game) {
    EXPECT_EQ(game.Controller().Gem(), gems);
    EXPECT_EQ(game.Prefs().GetInt(GEMS, -1), gems);
}

// Called only because it makes the game read the sound setting; the result is not needed.
void ReadSound(ScreenGame& game) {
    game.Controller().SoundManager();
}

// The default has both on, which is stored as 3.
void ExpectSoundAndMusic(ScreenGame& game) {
    EXPECT_TRUE(game.Controller().Sound);
    EXPECT_TRUE(game.Controller().Music);
    EXPECT_EQ(game.Prefs().GetInt(SOUND, -1), 3);
}

// The game goes unused, but BadValue::read needs this signature.
void ReadUpgrades(ScreenGame&) {
    UpgradeDetailHandle shop;
    shop.UpgradedItemEffect();
}

// With no upgrade bought the cost is 0, so all five stars the test stored earlier remain to be
// spent.
void ExpectNothingBought(ScreenGame& game) {
    UpgradeDetailHandle shop;
    EXPECT_EQ(shop.AllUpgradeCost(), 0);
    EXPECT_EQ(shop.StarRemain(), 5) << "every star comes back";
    for (bool bought : game.Controller().UpgradedItem) EXPECT_FALSE(bought);
    EXPECT_EQ(game.Prefs().GetString(UPGRADES, ""), std::string(24, '0'));
}

void ReadVolumes(ScreenGame& game) {
    game.Controller().LoadVolumes();
}

// Checks both volumes although a case damages one, so a bad value may not disturb the other.
void ExpectFullVolumes(ScreenGame& game) {
    EXPECT_FLOAT_EQ(game.Controller().SoundVolume, 1.0f);
    EXPECT_FLOAT_EQ(game.Controller().MusicVolume, 1.0f);
}

}  // namespace

// Every stored value the game reads is checked: one of the wrong type or out of range is
// reported once, with the file, the key and the value, and replaced by its default.
TEST(StoredValues, ABadValueIsReportedOnceAndReplacedByItsDefault) {
    // 49 characters, one per level: 3 + 2 stars in the first two, while a 4 adds none to the
    // total.
    const std::string fiveStars = "32" + std::string(47, '4');
    // Two kinds of repair are expected. A bad number or a bad upgrade text falls back to its
    // default as a whole, even when a single x stands among 24 otherwise good characters. Star and
    // veteran texts keep their good part: 62 star characters are cut to the first 49, and "1x1"
    // plus a stray byte becomes 101 followed by 46 zeros.
    const std::vector<BadValue> cases = {
        {GEMS, 2147483647, ShowGems, [](ScreenGame& g) { ExpectGems(50, g); }},
        {GEMS, -5, ShowGems, [](ScreenGame& g) { ExpectGems(50, g); }},
        {GEMS, std::string("120"), ShowGems, [](ScreenGame& g) { ExpectGems(50, g); }},
        {GEMS, Blob{}, ShowGems, [](ScreenGame& g) { ExpectGems(50, g); }},
        {GEMS, 2.5, ShowGems, [](ScreenGame& g) { ExpectGems(50, g); }},
        {SOUND, 99, ReadSound, ExpectSoundAndMusic},
        {SOUND, -1, ReadSound, ExpectSoundAndMusic},
        {SOUND, std::string("All"), ReadSound, ExpectSoundAndMusic},
        {"SoundVolume", 250, ReadVolumes, ExpectFullVolumes},
        {"MusicVolume", std::string("loud"), ReadVolumes, ExpectFullVolumes},
        {UPGRADES, std::string(300, '1'), ReadUpgrades, ExpectNothingBought},
        {UPGRADES, std::string("1111111111x1111111111111"), ReadUpgrades, ExpectNothingBought},
        {UPGRADES, 7, ReadUpgrades, ExpectNothingBought},
        {STARS, std::string("32") + std::string(60, '4'),
         [](ScreenGame& g) { g.Hud().ReadLevelStar(0); },
         [&fiveStars](ScreenGame& g) {
             EXPECT_EQ(g.Prefs().GetString(STARS, ""), fiveStars);
             EXPECT_EQ(UpgradeDetailHandle().TotalStarGained(), 5);
         }},
        {VETERANS, std::string("1x1\xff"),
         [](ScreenGame& g) { veteran_record::ReadRecord(g.Prefs()); },
         [](ScreenGame& g) {
             EXPECT_EQ(g.Prefs().GetString(VETERANS, ""), "101" + std::string(46, '0'));
         }},
    };
    for (const BadValue& c : cases) {
        ScreenGame game;
        game.Start();
        // Stored before StoreRaw, so that a case which damages the star text itself overwrites it.
        game.Prefs().SetString(STARS, fiveStars);
        game.Prefs().SetInt(DAY, ScreenGame::FIRST_DAY.dayOfYear);  // no daily bonus today
        StoreRaw(game, c.key, c.stored);
        // Capturing starts after the game is up, so only warnings from the two reads count.
        testing::internal::CaptureStderr();
        c.read(game);
        c.read(game);
        const std::string warnings = testing::internal::GetCapturedStderr();
        // The key alone does not tell the cases apart, so the index in the table, taken from the
        // element's address, is added.
        const std::string what = c.key + " case " + std::to_string(&c - cases.data());
        EXPECT_EQ(Warnings(warnings), 1) << what << "\n" << warnings;
        EXPECT_THAT(warnings, testing::HasSubstr(game.Prefs().FilePath())) << what;
        EXPECT_THAT(warnings, testing::HasSubstr("\"" + c.key + "\"")) << what;
        c.expect(game);
    }
}

TEST(StoredValues, GemsStopAtTheirLimitInsteadOfOverflowing) {
    ScreenGame game;
    game.Start();
    // Nine below the limit: the bonus of 50 would make 1,000,000,040, so the count must stop at
    // 999,999,999.
    game.Prefs().SetInt(GEMS, 999'999'990);
    game.EnterMap();  // the second visit of the first day pays the daily bonus
    EXPECT_EQ(game.Controller().Gem(), 999'999'999);
    // The plain sum, 3,147,483,646, does not fit in an int, so the limit has to be applied without
    // computing it in one.
    game.Controller().FreeGem(2147483647);
    EXPECT_EQ(game.Controller().Gem(), 999'999'999);
    // Taking away more than there is ends at 0, not at a negative count, and the 0 is stored too.
    game.Controller().FreeGem(-2147483647);
    EXPECT_EQ(game.Controller().Gem(), 0);
    EXPECT_EQ(game.Prefs().GetInt(GEMS, -1), 0);
}

TEST(StoredValues, ADayOutOfTheYearPaysTheBonusOnceAndIsReplacedByToday) {
    // 400 and 0 are no days of a year; "100" could be one but is stored as text, which is refused
    // as well.
    for (const Stored& day : {Stored{400}, Stored{0}, Stored{std::string("100")}}) {
        ScreenGame game;
        game.Start();
        game.Prefs().SetInt(GEMS, 10);
        StoreRaw(game, DAY, day);
        testing::internal::CaptureStderr();
        game.EnterMap();
        // The first visit pays 10 + 50 = 60 gems and stores today, so this one finds a good day
        // and must neither pay nor warn again.
        game.EnterMap();
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Warnings(warnings), 1) << warnings;
        EXPECT_EQ(game.Controller().Gem(), 60);
        EXPECT_EQ(game.Prefs().GetInt(DAY, -1), ScreenGame::FIRST_DAY.dayOfYear);
    }
}

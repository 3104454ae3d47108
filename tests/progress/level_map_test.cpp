/*
 * Checks the level map through ButtonManager: which levels it shows, how a finish is recorded,
 * what starting a level costs and how scene buttons change the state. Progress is one string in
 * the preferences under STARS_KEY with 49 characters, one for each level from index 0, where 0 to
 * 3 are stars and 4 means locked. Tests usually write that string after Start, then let EnterMap
 * or DisplayLevelStar show it or SaveLevelStar change it, and compare the pictures or the stored
 * string.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/strings.h"
#include "progress/screen_game.h"
#include "progress/upgrade_detail_handle.h"
#include "ui/screen_controls.h"

using screens_test::ScreenGame;

namespace {

const std::string ALL_LOCKED(49, '4');
const std::string STARS_KEY(Strings::LEVEL_STAR_DATA);

// A record with the given digits first and every later level locked.
std::string Record(const std::string& first) {
    // Record("3210") is those four digits and 45 fours. More than 49 digits would wrap the
    // unsigned subtraction and make the string constructor throw.
    return first + std::string(49 - first.size(), '4');
}

// The first child of a level's entity holds its three star slots, read in child order. The level
// index is not checked, so it must be within hud.levels.
std::vector<std::string> StarPictures(ButtonManager& hud, int level) {
    platform::Entity* slots = screen::ChildOf(hud.levels[static_cast<std::size_t>(level)].Get(), 0);
    std::vector<std::string> pictures;
    for (std::size_t s = 0; s < 3; ++s)
        pictures.push_back(screen::PictureOf(screen::ChildOf(slots, s)));
    return pictures;
}

// Indices come out in ascending order, so tests can compare the whole list at once.
std::vector<int> LevelsShown(ButtonManager& hud) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < hud.levels.size(); ++i) {
        if (screen::IsShown(hud.levels[i].Get())) shown.push_back(static_cast<int>(i));
    }
    return shown;
}

const std::vector<std::string> NO_STARS{"ui/star_empty", "ui/star_empty", "ui/star_empty"};

}  // namespace

// The record is stored with every level locked, yet level 0 is shown: its being open does not come
// from the record.
TEST(LevelMap, FirstStartShowsLevelOneWithNoStarsAndFiftyGems) {
    ScreenGame game;
    game.Start();
    game.EnterMap();
    ButtonManager& hud = game.Hud();
    ASSERT_EQ(hud.levels.size(), 49u);
    EXPECT_TRUE(screen::IsShown(hud.GetEntity().Child(0)));
    EXPECT_EQ(LevelsShown(hud), std::vector<int>{0});
    EXPECT_EQ(StarPictures(hud, 0), NO_STARS);
    EXPECT_EQ(screen::LabelText(screen::ChildOf(hud.gemField.Get(), 0)), "50");
    EXPECT_FALSE(screen::IsShown(hud.gemAlert.Get())) << "no bonus on the very first visit";
    EXPECT_EQ(game.Prefs().GetString(STARS_KEY, ""), ALL_LOCKED);
    EXPECT_EQ(game.Prefs().GetInt("GemCount", -1), 50);
    EXPECT_FALSE(game.Prefs().HasKey("LastplayedDay"));
}

TEST(LevelMap, OpenLevelsShowTheirStarsAndLockedOnesStayHidden) {
    ScreenGame game;
    game.Start();
    // Written before EnterMap, so the map finds this record when it is shown.
    game.Prefs().SetString(STARS_KEY, Record("3210"));
    game.EnterMap();
    ButtonManager& hud = game.Hud();
    EXPECT_EQ(LevelsShown(hud), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(StarPictures(hud, 0),
              (std::vector<std::string>{"ui/star_full", "ui/star_full", "ui/star_full"}));
    EXPECT_EQ(StarPictures(hud, 1),
              (std::vector<std::string>{"ui/star_full", "ui/star_full", "ui/star_empty"}));
    EXPECT_EQ(StarPictures(hud, 2),
              (std::vector<std::string>{"ui/star_full", "ui/star_empty", "ui/star_empty"}));
    EXPECT_EQ(StarPictures(hud, 3), NO_STARS);
    // Level 1 is playable even when its own record says locked.
    game.Prefs().SetString(STARS_KEY, ALL_LOCKED);
    // Shows the changed record without entering the map again, and has to hide levels 1 to 3,
    // which were visible a moment ago.
    hud.DisplayLevelStar();
    EXPECT_EQ(LevelsShown(hud), std::vector<int>{0});
}

// A finish keeps the better of the old and new stars, and with at least one star it turns a locked
// next level into 0. From 3312, finishing level 3 with 2 stars turns place 3 from 4 into 2 and
// place 4 from 4 into 0. Locked is the highest digit but ranks below any result, so taking the
// larger digit would be wrong.
TEST(LevelMap, AFinishRecordsItsStarsAndOpensTheNextLevel) {
    struct Case {
        std::string before;
        int level;
        int stars;
        std::string after;
    };
    const Case cases[] = {
        {Record("3312"), 3, 2, Record("33120")},   // the next level opens with no stars
        {Record("33210"), 3, 3, Record("33230")},  // replaying for more stars raises the record
        {Record("33220"), 3, 1, Record("33220")},  // the best finish stays: fewer change nothing
        {Record("33221"), 3, 0, Record("33221")},  // a loss too; the next level keeps its own
        {Record("3320"), 3, 0, Record("3320")},    // no star opens nothing
        {Record("4"), 0, 2, Record("20")},         // level 0 is open whatever its record says
        {std::string(48, '3') + "4", 48, 2,
         std::string(48, '3') + "2"},  // the last level opens nothing
        {"", 0, 3, Record("30")},      // no record yet: made all locked first
    };
    for (const Case& c : cases) {
        ScreenGame game;
        game.Start();
        // An empty before leaves the key unset, which differs from storing an empty string.
        if (!c.before.empty()) game.Prefs().SetString(STARS_KEY, c.before);
        game.Hud().SaveLevelStar(c.level, c.stars);
        EXPECT_EQ(game.Prefs().GetString(STARS_KEY, ""), c.after)
            << c.before << " level " << c.level;
        // Reading through the hud must agree with the stored digit, here turned from a character
        // into a number.
        EXPECT_EQ(game.Hud().ReadLevelStar(c.level),
                  c.after[static_cast<std::size_t>(c.level)] - '0');
    }
}

TEST(LevelMap, AFinishedLevelOpensItsNeighbourOnTheMap) {
    ScreenGame game;
    game.Start();
    game.Prefs().SetString(STARS_KEY, Record("3312"));
    // Saved before the map is entered, so level 4 appears because the record says so and not
    // through an update of a visible map.
    game.Hud().SaveLevelStar(3, 2);
    game.EnterMap();
    EXPECT_EQ(LevelsShown(game.Hud()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(StarPictures(game.Hud(), 4), NO_STARS);
}

TEST(LevelMap, ADamagedRecordReadsAsLockedWhereDamagedAndIsRepairedOnTheNextFinish) {
    ScreenGame game;
    game.Start();
    game.Prefs().SetString(STARS_KEY, "31x2");
    ButtonManager& hud = game.Hud();
    EXPECT_EQ(hud.ReadLevelStar(0), 3);
    EXPECT_EQ(hud.ReadLevelStar(2), 4) << "a character that is no digit reads as locked";
    EXPECT_EQ(hud.ReadLevelStar(30), 4) << "a record too short reads the rest as locked";
    EXPECT_EQ(hud.ReadLevelStar(49), 4) << "there is no level 49";
    // From 31x2, place 1 rises from 1 to 2, the x becomes 0 and the 2 at place 3 stays. The four
    // characters are also filled up to 49 with locked levels, giving 3202 and 45 fours.
    hud.SaveLevelStar(1, 2);  // the damaged place counts as locked, so the finish opens it
    EXPECT_EQ(game.Prefs().GetString(STARS_KEY, ""), Record("3202"));
    // Levels end at 48 and stars at 3, so one call breaks the level range and the other the star
    // range.
    hud.SaveLevelStar(60, 3);
    hud.SaveLevelStar(2, 5);
    EXPECT_EQ(game.Prefs().GetString(STARS_KEY, ""), Record("3202"))
        << "out of range: nothing written";
}

TEST(LevelMap, StarTotalSkipsLockedLevelsAndMakesNoRecord) {
    ScreenGame game;
    game.Start();
    UpgradeDetailHandle shop;
    // With no record the total is 0, and asking must not create one, unlike SaveLevelStar.
    EXPECT_EQ(shop.TotalStarGained(), 0);
    EXPECT_FALSE(game.Prefs().HasKey(STARS_KEY));
    game.Prefs().SetString(STARS_KEY, Record("3140"));
    // 3 + 1 + 0: the 4 marks a locked level and is not added.
    EXPECT_EQ(shop.TotalStarGained(), 4);
    game.Prefs().SetString(STARS_KEY, std::string(49, '3'));
    // 49 levels with 3 stars each.
    EXPECT_EQ(shop.TotalStarGained(), 147);
}

TEST(LevelMap, ALevelCostsTenGemsAndNeedsTen) {
    struct Case {
        int gems;
        bool starts;
        int gemsAfter;
    };
    // 9 is just too few, 10 is just enough and leaves 0, and 57 shows that exactly 10 are taken.
    for (const Case& c : {Case{9, false, 9}, Case{10, true, 0}, Case{57, true, 47}}) {
        ScreenGame game;
        game.Start();
        game.EnterMap();
        game.Ads().ready = true;
        GameController& controller = game.Controller();
        // Comes after EnterMap, whose first visit gives 50 gems that would otherwise replace the
        // amount under test.
        controller.SetGem(c.gems);
        game.Hud().LevelChose(6);
        EXPECT_EQ(game.Ads().shown, 1) << "the advertisement comes before any check";
        EXPECT_EQ(controller.Gem(), c.gemsAfter);
        // The stored amount must match the one in memory, also when the start is refused and
        // nothing is paid.
        EXPECT_EQ(game.Prefs().GetInt("GemCount", -1), c.gemsAfter);
        EXPECT_EQ(controller.GameState(), c.starts ? GameStates::Playing : GameStates::LevelMap)
            << c.gems;
        // The loading routine runs only for a paid start; a refusal stays on the map and shows the
        // alert instead.
        EXPECT_EQ(controller.IsRoutineRunning("LoadAsync"), c.starts);
        const bool alert = screen::IsShown(game.Hud().gemAlert.Get());
        EXPECT_EQ(alert, !c.starts);
        if (alert) {
            EXPECT_EQ(screen::ShownText(screen::LabelText(game.Hud().gemAlert.Get())),
                      Strings::OUT_OF_GEM);
        }
    }
}

TEST(LevelMap, SceneButtonsSetTheStateOfTheirScreen) {
    const std::pair<int, GameStates> cases[] = {{0, GameStates::Menu},
                                                {1, GameStates::LevelMap},
                                                {2, GameStates::Upgrade},
                                                {5, GameStates::Upgrade}};
    for (const auto& [scene, state] : cases) {
        ScreenGame game;
        game.Start();
        // None of the cases expects Playing, so the state seen below must have been set by
        // LevelChose.
        game.Controller().gameState = GameStates::Playing;
        game.Hud().LevelChose(scene);
        // No frame has run since the button, so the state changes at once and does not wait for
        // the scene to load.
        EXPECT_EQ(game.Controller().GameState(), state) << scene;
        EXPECT_TRUE(game.Hud().LoadingLevel);
    }
}

TEST(LevelMap, LeavingTheMapForTheShopHidesTheMap) {
    ScreenGame game;
    game.Start();
    game.EnterMap();
    ASSERT_TRUE(screen::IsShown(game.Hud().GetEntity().Child(0)));
    game.Hud().LevelChose(2);
    // The scene change takes time; the assertion after it makes sure the shop was reached before
    // the map is checked.
    game.RunSeconds(3.0f);
    ASSERT_EQ(game.Engine().Scenes().CurrentScene(), 2);
    EXPECT_FALSE(screen::IsShown(game.Hud().GetEntity().Child(0)));
}

// The level HUD through the console on the first level: banners, the wave reward and its
// countdown, pause, fast forward, and the end of the level with its stars and gems.
#include <string>

#include "ui/level_console.h"

using nlohmann::json;

namespace {

// Both conditions are handed to RunUntil, which tries them on a fresh snapshot after each step.
// The panel appears first and its stars about a second later, so tests that need the final result
// wait for StarsShown.
bool SummaryShown(const json& s) {
    return s["hud"]["summaryShown"].get<bool>();
}
// Null means the stars have not been given yet. Zero is a real result, a loss without stars, so
// the value itself must not be used as the condition.
bool StarsShown(const json& s) {
    return !s["hud"]["summaryStars"].is_null();
}

}  // namespace

TEST(LevelHud, TheBannersReadAsDesignedAndTheCountdownRunsFourteenSeconds) {
    HudLevel level;
    // The constructor has already run 1.2 s and the level starts after one, so the first offer is
    // about 0.2 s old here and still stands at 5.
    const json hud = level.Hud();
    EXPECT_EQ(hud["waveBanner"], "0/10");
    EXPECT_EQ(hud["healthBanner"], "20/20");
    EXPECT_EQ(hud["gold"], "40");
    EXPECT_EQ(hud["mana"], "100");
    EXPECT_EQ(hud["towerRemain"], "Tower remains: 12.");
    EXPECT_EQ(hud["reward"], "5");
    EXPECT_TRUE(hud["countdown"].is_null());
    EXPECT_TRUE(hud["alert"].is_null());
    EXPECT_FALSE(hud["summaryShown"].get<bool>());

    // The offer drops to 3 after 2 s and to 1 after 4 s, when the countdown appears.
    ASSERT_TRUE(level.RunUntil([](const json& s) { return s["hud"]["reward"] == "3"; }, 2.5));
    ASSERT_TRUE(
        level.RunUntil([](const json& s) { return !s["hud"]["countdown"].is_null(); }, 2.5));
    const double shownAt = level.Time();
    EXPECT_EQ(level.Hud()["reward"], "1");
    level.Frames(4);
    EXPECT_EQ(level.Hud()["countdown"], "13") << "14 less the first step, truncated";
    ASSERT_TRUE(level.RunUntil([](const json& s) { return s["hud"]["countdown"].is_null(); }, 16));
    // Both ends are found by polling in steps of 0.1 s, and each can be noticed up to one step
    // late. The tolerance of 0.2 covers the two.
    EXPECT_NEAR(level.Time() - shownAt, 14.0, 0.2);
    EXPECT_EQ(level.Hud()["waveBanner"], "1/10")
        << "the wave began a second before the countdown ended";
}

TEST(LevelHud, TheRewardButtonPaysFiveThreeOrOneManaAndCallsTheWaveAtOnce) {
    const struct {
        double wait;
        int reward;
    } cases[] = {{0.3, 5}, {2.3, 3}, {4.3, 1}};
    // With the 0.2 s already gone since the start, the waits press the button at about 0.5, 2.5
    // and 4.5 s, well inside the spans in which the offer is 5, 3 and 1. Each case gets a new
    // level with its own data directory.
    for (const auto& c : cases) {
        HudLevel level;
        level.Run(c.wait);
        ASSERT_EQ(level.Hud()["reward"], std::to_string(c.reward));
        level.Tap(HudLevel::REWARD);
        // One snapshot serves all the checks, so the mana, the alert and the wave number belong to
        // the same moment, one frame after the release.
        const json state = level.State();
        const std::string at = "reward " + std::to_string(c.reward);
        EXPECT_EQ(state["level"]["mana"], 100 + c.reward) << at;
        EXPECT_EQ(state["hud"]["mana"], std::to_string(100 + c.reward)) << at;
        EXPECT_EQ(state["hud"]["alert"], "+ " + std::to_string(c.reward) + " Mana") << at;
        EXPECT_TRUE(state["hud"]["reward"].is_null()) << at;
        EXPECT_EQ(state["level"]["currentWave"], 0) << at << ": the first wave is under way";
        EXPECT_EQ(state["hud"]["waveBanner"], "1/10") << at;
        level.Frames(3);
        EXPECT_TRUE(level.Hud()["countdown"].is_null())
            << at << ": the countdown ends within 0.05 s";
        level.Run(1.0);
        EXPECT_TRUE(level.Hud()["alert"].is_null()) << at << ": the alert shows for a second";
    }
}

TEST(LevelHud, PauseFreezesTheBattlefieldAndTheCountdown) {
    HudLevel level;
    level.Tap(HudLevel::REWARD);
    // The first wave's six runners spawn over 11 s; the offer for the next then counts down.
    ASSERT_TRUE(level.RunUntil([](const json& s) { return s["hud"]["countdown"] == "12"; }, 25));
    level.Tap(HudLevel::PAUSE);
    const json paused = level.State();
    EXPECT_EQ(paused["gameState"], "Pause");
    EXPECT_TRUE(paused["hud"]["pauseDialogShown"].get<bool>());
    // Without an enemy on the field the position checks below would compare nothing and still
    // pass, and the later look at the first enemy needs one to exist.
    ASSERT_FALSE(paused["enemies"].empty());
    // Three seconds are enough for a running countdown to change its number several times and for
    // the runners to move visibly, so equal values can only mean that both stood still.
    level.Run(3.0);
    const json later = level.State();
    EXPECT_EQ(later["hud"]["countdown"], paused["hud"]["countdown"]);
    EXPECT_EQ(later["enemies"].size(), paused["enemies"].size());
    for (std::size_t i = 0; i < later["enemies"].size(); ++i) {
        EXPECT_EQ(later["enemies"][i]["pos"], paused["enemies"][i]["pos"]) << "enemy " << i;
    }
    EXPECT_EQ(later["level"]["currentWave"], 0) << "the next wave waits too";

    level.Tap(HudLevel::RESUME);
    EXPECT_EQ(level.State()["gameState"], "Playing");
    EXPECT_FALSE(level.Hud()["pauseDialogShown"].get<bool>());
    // One second after resuming, 12 has become 11. The countdown goes on from where it stopped and
    // does not catch up on the paused seconds.
    level.Run(1.0);
    const json resumed = level.State();
    EXPECT_EQ(resumed["hud"]["countdown"], "11");
    EXPECT_NE(resumed["enemies"][0]["pos"], later["enemies"][0]["pos"]);
}

TEST(LevelHud, FastForwardDoublesTheGameSpeedAndTheLevelsEndResetsIt) {
    HudLevel level;
    EXPECT_EQ(level.Hud()["fastForward"], false);
    level.Tap(HudLevel::FAST_FORWARD);
    EXPECT_EQ(level.State()["timeScale"], 2.0);
    EXPECT_EQ(level.Hud()["fastForward"], true) << "the button shows that it is on";
    // Run counts real seconds while the snapshot's time is game time, so one second of running has
    // to add two to the clock at double speed.
    const double before = level.Time();
    level.Run(1.0);
    EXPECT_NEAR(level.Time() - before, 2.0, 0.04);
    level.Tap(HudLevel::FAST_FORWARD);
    EXPECT_EQ(level.State()["timeScale"], 1.0);
    EXPECT_EQ(level.Hud()["fastForward"], false);
    // Switched on again so that the end of the waves has something to reset. The health of 1000
    // set next keeps runners that get through from ending the level first.
    level.Tap(HudLevel::FAST_FORWARD);

    level.Call("WaveManager", "SetHealth", 1000);
    level.CallEveryWave();
    EXPECT_EQ(level.State()["timeScale"], 1.0) << "all waves completed ends fast forward";
    level.Frames(1);
    EXPECT_EQ(level.Hud()["fastForward"], false);
}

TEST(LevelHud, ALossShowsTheNoStarPanelPausesAndPaysNothing) {
    HudLevel level;
    // With one health left, the first runner to reach the gate loses the level. The reward button
    // then starts the first wave at once instead of waiting for the countdown.
    level.Call("WaveManager", "SetHealth", 1);
    level.Tap(HudLevel::REWARD);
    ASSERT_TRUE(level.RunUntil(SummaryShown, 30)) << "a runner reaches the gate";
    json state = level.State();
    EXPECT_EQ(state["gameState"], "Pause");
    EXPECT_EQ(state["hud"]["healthBanner"], "1/20") << "the banner keeps its last value";
    EXPECT_EQ(state["hud"]["summaryTitle"], "Level lost");
    EXPECT_TRUE(state["hud"]["summaryStars"].is_null()) << "the stars come a second later";
    ASSERT_TRUE(level.RunUntil(StarsShown, 1.5));
    state = level.State();
    EXPECT_EQ(state["hud"]["summaryStars"], 0);
    EXPECT_EQ(state["gem"], 0);
    // The record has one digit for each of 49 levels: 0 to 3 are the stars of an open level, and 4
    // marks one not opened yet. A loss writes 0 for this level and leaves the next at 4.
    EXPECT_EQ(level.Pref("LevelStarData"), std::string(49, '4').replace(0, 1, "0"));
}

TEST(LevelHud, AWinPlaysTheStarsPaysTwentyGemsOnceAndStoresThem) {
    HudLevel level;
    level.Call("WaveManager", "SetHealth", 1000);
    level.CallEveryWave();
    // The runners still walking are let through; the summary waits until the last is gone.
    ASSERT_TRUE(level.RunUntil(SummaryShown, 60, 0.5));
    EXPECT_EQ(level.Hud()["waveBanner"], "10/10");
    ASSERT_TRUE(level.RunUntil(StarsShown, 1.5));
    // The extra seconds come before the gems are read, so that a payment made a second time would
    // show as 40 instead of 20.
    level.Run(3.0);
    const json state = level.State();
    EXPECT_EQ(state["hud"]["summaryStars"], 3);
    EXPECT_EQ(state["hud"]["summaryTitle"], "Level won");
    EXPECT_EQ(state["gem"], 20);
    EXPECT_EQ(level.Pref("GemCount"), 20);
    // The first level holds its three stars, and the second has gone from 4 to 0, open but without
    // stars.
    EXPECT_EQ(level.Pref("LevelStarData"), "30" + std::string(47, '4'))
        << "and the next level opens";
    EXPECT_TRUE(level.AnimatorPlays("ThreeStar")) << "the summary plays its three-star animation";
}

// A summary retry still pending when health runs out must not show the end and pay it twice.
TEST(LevelHud, AnEndFoundByADefeatAndARetryIsShownAndPaidOnce) {
    HudLevel level;
    level.Call("WaveManager", "SetHealth", 1000);
    level.CallEveryWave();
    ASSERT_FALSE(level.State()["enemies"].empty())
        << "runners are still walking: the summary is retried";
    // Setting the health to 0 ends the level within the call: the summary is up in the next
    // snapshot, although no frame has run.
    level.Call("WaveManager", "SetHealth", 0);
    EXPECT_TRUE(SummaryShown(level.State()));
    // Long enough for the star step, due after one second, and for several of the summary's
    // retries, which come a second apart. If either paid again, the gems would be more than 20.
    level.Run(4.0);
    const json state = level.State();
    EXPECT_EQ(state["hud"]["summaryStars"], 3);
    EXPECT_EQ(state["hud"]["summaryTitle"], "Level lost") << "the stars count waves, not health";
    EXPECT_EQ(state["gem"], 20);
    EXPECT_EQ(state["gameState"], "Pause");
}

// Leaving a level forgets its summary retries and its star step: nothing runs against the next.
TEST(LevelHud, ReplayDropsTheLeftLevelsPendingSummaryCalls) {
    {
        HudLevel level;
        level.Call("WaveManager", "SetHealth", 0);  // the star step is due a second later
        ASSERT_TRUE(SummaryShown(level.State()));
        // Replay comes before the second is up, so the star step of the lost level is still
        // pending when its scene goes away. The run of 3 s below passes the time it was due.
        level.Call("ButtonManager", "Replay");
        ASSERT_TRUE(level.RunUntil(
            [](const json& s) { return s["gameState"] == "Playing" && !s["level"].is_null(); }, 5));
        level.Run(3.0);
        const json state = level.State();
        EXPECT_FALSE(SummaryShown(state));
        EXPECT_EQ(state["gem"], 0);
        EXPECT_TRUE(level.Pref("LevelStarData").is_null()) << "no stars stored for the level left";
    }
    {
        HudLevel level;
        level.Call("WaveManager", "SetHealth", 1000);
        level.CallEveryWave();  // the summary is retried every second while runners walk
        level.Call("ButtonManager", "Replay");
        // The scene number is 6 before and after the replay, so it cannot show that the level has
        // been reloaded. The offer being back at 5 does, since all waves of the old level had been
        // called.
        ASSERT_TRUE(level.RunUntil(
            [](const json& s) { return s["scene"] == 6 && s["hud"]["reward"] == "5"; }, 5));
        level.Run(3.0);
        const json state = level.State();
        EXPECT_FALSE(SummaryShown(state)) << "the replayed level is not over";
        EXPECT_EQ(state["gem"], 0);
        EXPECT_EQ(state["hud"]["waveBanner"], "0/10");
    }
}

// A level's record keeps its best finish: replaying a three-star level and losing early must not
// take back stars the shop has spent. A finish with stars still pays its gems.
TEST(LevelHud, AReplayThatEndsLowerLeavesTheStarsAndTheShopBalanceAlone) {
    // Two levels with three stars each make the six stars that the first upgrade costs. Were the
    // first level rewritten to the 0 or 1 stars earned below, the shop's balance would drop to -3
    // or -2.
    const std::string record = "33" + std::string(47, '4');
    const struct {
        int lostInWave;  // index of the wave during which health runs out
        int stars;
        int gems;
    } cases[] = {{1, 0, 0}, {3, 1, 20}};
    // Losing in the second of ten waves earns no star and no gems. Losing in the fourth earns one
    // star and the 20 gems, though the record keeps its three.
    for (const auto& c : cases) {
        HudLevel level;
        // Six stars earned, all spent on the first upgrade (price 6).
        level.Send(
            {{"cmd", "prefs"},
             {"set", {{"LevelStarData", record}, {"UpgradeData", "1" + std::string(23, '0')}}}});
        const std::string at = "lost in wave " + std::to_string(c.lostInWave + 1);
        // Each offer is taken as soon as it is seen, until the wave with the wanted index is under
        // way. Only then is the health cut to 1, so that the level is lost in that wave.
        ASSERT_TRUE(level.RunUntil(
            [&](const json& s) {
                if (!s["hud"]["reward"].is_null())
                    level.Call("ButtonManager", "HideDisplayWaveReward");
                return s["level"]["currentWave"] >= c.lostInWave;
            },
            60, 0.25))
            << at;
        level.Call("WaveManager", "SetHealth", 1);
        ASSERT_TRUE(level.RunUntil(StarsShown, 40)) << at << ": a runner reaches the gate";
        EXPECT_EQ(level.Hud()["summaryStars"], c.stars) << at;
        EXPECT_EQ(level.State()["gem"], c.gems) << at;
        EXPECT_EQ(level.Pref("LevelStarData"), record) << at;
        // The shop works out the remaining stars from the stored record and the upgrades bought,
        // so it is loaded to show that the two still agree: 6 earned less 6 spent is 0.
        level.Send({{"cmd", "load"}, {"scene", 2}});
        EXPECT_EQ(level.State()["shop"]["starRemain"], 0) << at << ": nothing bought is lost";
    }
}

// The veteran challenge: opened by three stars, entered from the marker's button for the usual
// price, with stronger enemies; its win is stored apart and paid once, and the stars stay alone.
TEST(LevelHud, AVeteranChallengeIsEnteredFromTheMapAndItsWinStoredApart) {
    HudLevel level;
    const std::string stars = "30" + std::string(47, '4');
    level.Send({{"cmd", "prefs"}, {"set", {{"LevelStarData", stars}}}});
    level.Send({{"cmd", "load"}, {"scene", 1}});
    level.Run(0.2);
    // The balance is set to exactly the price of one entry. The refused attempt must leave 10 and
    // the accepted one 0, which shows that the price is taken once.
    level.Call("GameController", "SetGem", 10);  // after the map's daily bonus
    json map = level.State()["levelMap"];
    EXPECT_EQ(map["levelsShown"], json({0, 1}));
    EXPECT_EQ(map["veteranShown"], json({0})) << "only a level with three stars opens it";
    EXPECT_EQ(map["veteranWon"], json::array());

    // The argument is the scene to load, not the level's index: 7 is level 1 and 6 is level 0. The
    // half second after it gives a scene change time to happen, if one had been started.
    level.Call("ButtonManager", "VeteranChose", 7);
    level.Run(0.5);
    EXPECT_EQ(level.State()["scene"], 1) << "level 1 has no three stars";
    EXPECT_EQ(level.State()["gem"], 10);

    level.Call("ButtonManager", "VeteranChose", 6);
    EXPECT_EQ(level.State()["gem"], 0) << "the usual price";
    ASSERT_TRUE(level.ReachScene(6));
    level.Run(1.2);
    json state = level.State();
    EXPECT_EQ(state["level"]["veteran"], true);
    level.Tap(HudLevel::REWARD);
    ASSERT_TRUE(level.RunUntil([](const json& s) { return !s["enemies"].empty(); }, 5));
    const double veteranHealth = level.State()["level"]["veteranHealth"].get<double>();
    EXPECT_GT(veteranHealth, 1.0);
    // An ordinary runner of this wave has 60 health, and the snapshot gives the factor for the
    // challenge. The product is narrowed to float because the enemy's health is compared as one.
    EXPECT_FLOAT_EQ(level.State()["enemies"][0]["maxHealth"].get<float>(),
                    static_cast<float>(60 * veteranHealth))
        << "a runner of the first wave";

    level.Call("WaveManager", "SetHealth", 1000);
    level.CallEveryWave();
    ASSERT_TRUE(level.RunUntil(StarsShown, 60, 0.5));
    state = level.State();
    EXPECT_EQ(state["hud"]["summaryStars"], 3);
    // The entry left the balance at 0, so the 20 gems come from this win alone.
    EXPECT_EQ(state["gem"], 20) << "the first win pays";
    EXPECT_EQ(level.Pref("LevelStarData"), stars) << "no stars: the shop's balance stays";
    // The won challenges have a string of their own, again one digit for each of the 49 levels,
    // with 1 for a win. The star record is not touched, as the stars are what the shop counts.
    EXPECT_EQ(level.Pref("VeteranData"), "1" + std::string(48, '0'));

    level.Call("ButtonManager", "SwitchToLevelChoose");
    ASSERT_TRUE(level.ReachScene(1));
    level.Run(0.2);
    map = level.State()["levelMap"];
    EXPECT_EQ(map["veteranShown"], json({0}));
    EXPECT_EQ(map["veteranWon"], json({0})) << "the badge of a won challenge";
    level.Call("ButtonManager", "LevelChose", 6);
    ASSERT_TRUE(level.ReachScene(6));
    level.Run(1.2);
    EXPECT_EQ(level.State()["level"]["veteran"], false)
        << "the level's own button plays it as ever";
}

// A new player's first level: three hints, each up until the player has done what it says, in
// order, and never again once seen; other levels show none.
TEST(LevelHud, TheFirstLevelsHintsComeOnceEachInTurn) {
    // The directory is named here because two sessions share it: the second has to find the count
    // of hints that the first one stored. The inner block closes the first session before the
    // second opens the same data.
    const std::string dir = MakeTempDir("hints");
    {
        HudLevel level(dir);
        EXPECT_EQ(level.Hud()["hint"], "Drag a tower onto a building spot");
        const json state = level.State();
        const json from = state["buildButtons"][0]["pos"];
        const json to = state["placeHolders"][0]["pos"];
        // Each hint gives way when its own action is done: building a tower here, then calling the
        // wave, then tapping the tower. The two frames after each action let the HUD move on.
        ASSERT_TRUE(level.Send({{"cmd", "drag"}, {"from", from}, {"to", to}})["ok"].get<bool>());
        level.Frames(2);
        ASSERT_EQ(level.State()["level"]["towerBuildedCount"], 1);
        EXPECT_EQ(level.Hud()["hint"], "Call the wave early for extra mana");
        level.Tap(HudLevel::REWARD);
        level.Frames(2);
        EXPECT_EQ(level.Hud()["hint"], "Tap a tower to upgrade it");
        // The long wait shows that the hint has no time limit and stays until the tower is tapped.
        level.Run(6.5);
        EXPECT_EQ(level.Hud()["hint"], "Tap a tower to upgrade it") << "up until the tap";
        const json tower = level.State()["towers"][0]["pos"];
        level.Send({{"cmd", "pointer"}, {"action", "down"}, {"world", tower}});
        level.Frames(1);
        level.Send({{"cmd", "pointer"}, {"action", "up"}, {"world", tower}});
        level.Frames(2);
        EXPECT_TRUE(level.Hud()["hint"].is_null());
        EXPECT_EQ(level.Pref("HintsSeen"), 3);
    }
    HudLevel again(dir);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(again.Hud()["hint"].is_null()) << "seen once, never again";
        again.Run(1.0);
    }
    // A fresh directory, so no hints have been seen in it. Their absence in the next level is then
    // due to the level and not to a finished count.
    HudLevel other;
    EXPECT_TRUE(
        other.Send({{"cmd", "load"}, {"scene", HudLevel::LEVEL_SCENE + 1}})["ok"].get<bool>());
    other.Run(1.5);
    EXPECT_TRUE(other.Hud()["hint"].is_null()) << "only the first level has hints";
    HudLevel damaged;
    damaged.Send({{"cmd", "prefs"}, {"set", {{"HintsSeen", -1}}}});
    // The level is loaded again because the count matters at its start. The negative value is
    // treated as 0 and also stored as 0, so the damage does not last.
    damaged.Load();
    EXPECT_EQ(damaged.Hud()["hint"], "Drag a tower onto a building spot")
        << "a damaged count starts the hints again";
    EXPECT_EQ(damaged.Pref("HintsSeen"), 0);
}

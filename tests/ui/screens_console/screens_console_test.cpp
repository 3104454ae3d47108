/*
 * Plays the game from outside through the JSON commands of a console session, the way a player
 * moves between screens. Player wraps the session, fixes the date and fails the test when a
 * command is not answered with ok. A scene change runs on after the call that starts it, so tests
 * wait with ReachScene before they look at the new screen. Progress lives in the data directory: a
 * second session on the same directory stands for a restart, and the first must have ended by
 * then.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/console_session.h"

using nlohmann::json;

namespace {

// Both messages are compared as a whole with the text the dialog shows, so they have to match the
// game's wording letter for letter.
const std::string DAILY_MESSAGE = "Thank you for playing to day. We give you 50 gems.";
const std::string OUT_OF_GEM = "Not enough gem to start level! Come back tomorrow.";

// A console session with its date fixed, and the steps a player takes between screens.
class Player {
public:
    // The date goes out before any other command, so the daily bonus never depends on the real
    // calendar. It is written as year and day of the year: "2026-100" is the hundredth day of
    // 2026.
    Player(const std::string& dataDir, const std::string& today) : console(dataDir) {
        Expect(console.Send({{"cmd", "today"}, {"date", today}}));
    }

    // An answer without "ok" counts as a failure. The check does not stop the test, and the answer
    // is handed back so that callers can pick a field from it.
    static json Expect(const json& answer) {
        EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
        return answer;
    }
    json Call(const std::string& component, const std::string& op) {
        return Expect(console.Send({{"cmd", "call"}, {"component", component}, {"op", op}}));
    }
    json Call(const std::string& component, const std::string& op, int arg) {
        return Expect(
            console.Send({{"cmd", "call"}, {"component", component}, {"op", op}, {"arg", arg}}));
    }
    json State() { return Expect(console.Send({{"cmd", "state"}}))["state"]; }
    // Takes the list of keys and returns an object with their values. A key that was never stored
    // comes back as null, which tells it apart from a stored 0.
    json Prefs(const json& keys) {
        return Expect(console.Send({{"cmd", "prefs"}, {"get", keys}}))["values"];
    }
    void SetPrefs(const json& values) { Expect(console.Send({{"cmd", "prefs"}, {"set", values}})); }
    void Run(double seconds) { Expect(console.Send({{"cmd", "run"}, {"seconds", seconds}})); }
    // Waits for a scene to be loaded and the HUD to have drawn it.
    void ReachScene(int scene) {
        // The wait is limited to 10 seconds, so a load that never ends shows up as a failure
        // instead of a hang. ASSERT leaves only this function; the calling test carries on.
        const json answer = Expect(console.Send(
            {{"cmd", "run_until"}, {"until", "scene"}, {"scene", scene}, {"max_seconds", 10}}));
        ASSERT_TRUE(answer["reached"].get<bool>()) << "scene " << scene;
        Run(0.2);
    }
    // The main menu's play button, up to the drawn level map.
    void PlayToMap() {
        Call("SettingCtrl", "Play");
        ReachScene(1);
    }
    void MapToMenu() {
        Call("LoadLevel", "LoadLvl", 0);
        ReachScene(0);
    }

    // Open to the tests for commands that have no helper here, such as "key" and "load", and for
    // ending the session.
    ConsoleSession console;
};

// Looks the number up in the scene list of the built assets, so a test can avoid waiting for a
// level that the build does not contain.
bool SceneListed(int number) {
    std::ifstream in(std::string(SOULSPIRE_BUILD_ASSETS) + "/scenes/scenes.json");
    const json list = json::parse(in);
    for (const json& scene : list["scenes"]) {
        if (scene["number"] == number) return true;
    }
    return false;
}

}  // namespace

TEST(ScreensConsole, ANewcomerPlaysFromTheMenuIntoTheFirstLevel) {
    // An empty data directory makes this a first start: the opening gems and the single open level
    // below come from the defaults.
    Player player(MakeTempDir("newcomer"), "2026-100");
    json state = player.State();
    EXPECT_EQ(state["scene"], 0);
    EXPECT_EQ(state["gameState"], "Menu");
    EXPECT_EQ(state["levelMap"]["shown"], false);

    player.PlayToMap();
    state = player.State();
    EXPECT_EQ(state["gameState"], "LevelMap");
    // The whole object is compared, so an additional or missing field in the map's state fails as
    // well.
    EXPECT_EQ(state["levelMap"], (json{{"shown", true},
                                       {"levelsShown", {0}},
                                       {"veteranShown", json::array()},
                                       {"veteranWon", json::array()},
                                       {"gemLabel", "50"},
                                       {"gemAlert", nullptr}}));
    EXPECT_EQ(state["gem"], 50);
    // No day is stored after the first visit to the map, which fits the bonus test below, where
    // the second visit on the same day is the first to pay.
    EXPECT_EQ(player.Prefs({"LevelStarData", "GemCount", "LastplayedDay"}),
              (json{{"LevelStarData", std::string(49, '4')},
                    {"GemCount", 50},
                    {"LastplayedDay", nullptr}}));

    player.Call("ButtonManager", "LevelChose", 6);
    // Read right after the call, without running the game: the 10 gems are taken and stored and
    // the state is set before the level has loaded, 50 leaving 40.
    state = player.State();
    EXPECT_EQ(state["gem"], 40);
    EXPECT_EQ(state["gameState"], "Playing");
    EXPECT_EQ(player.Prefs({"GemCount"})["GemCount"], 40);
    if (SceneListed(6)) {
        player.ReachScene(6);
        EXPECT_EQ(player.State()["levelMap"]["shown"], false);
    }
}

TEST(ScreensConsole, TheDailyBonusComesOnTheSecondVisitOfTheDayAndOncePerDay) {
    const std::string dataDir = MakeTempDir("bonus");
    {
        // The first visit must show no alert. The scope then ends this session so that the next
        // one can take over the directory.
        Player first(dataDir, "2026-100");
        first.PlayToMap();
        EXPECT_EQ(first.State()["levelMap"]["gemAlert"], nullptr);
    }
    struct Visit {
        std::string today;
        json alert;
        std::string gems;
    };
    // The gems trace the bonus of 50: from the first 50 to 100, unchanged on the repeated visit,
    // then 150, 200 and 250. From 2026-365 to 2027-001 the day number falls from 365 to 1, so
    // comparing for a larger day would miss it.
    const Visit visits[] = {
        {"2026-100", DAILY_MESSAGE, "100"},  // the second visit of the first day
        {"2026-100", nullptr, "100"},
        {"2026-101", DAILY_MESSAGE, "150"},
        {"2026-365", DAILY_MESSAGE, "200"},
        {"2027-001", DAILY_MESSAGE, "250"},  // a new year is a new day
        {"2027-001", nullptr, "250"},
    };
    for (const Visit& v : visits) {
        // Each visit is a restart on the same directory, so what decides about the bonus has to
        // come from the stored data.
        Player player(dataDir, v.today);
        player.PlayToMap();
        const json map = player.State()["levelMap"];
        EXPECT_EQ(map["gemAlert"], v.alert) << v.today;
        EXPECT_EQ(map["gemLabel"], v.gems) << v.today;
    }
}

TEST(ScreensConsole, ALevelNeedsTenGems) {
    Player player(MakeTempDir("gems"), "2026-100");
    // The stored day and year equal the session's date, which marks today's bonus as already
    // given. Otherwise the visit could add 50 gems and 9 would no longer be too few.
    player.SetPrefs({{"GemCount", 9}, {"LastplayedDay", 100}, {"LastplayedYear", 2026}});
    player.PlayToMap();
    ASSERT_EQ(player.State()["gem"], 9);
    player.Call("ButtonManager", "LevelChose", 6);
    json state = player.State();
    EXPECT_EQ(state["levelMap"]["gemAlert"], OUT_OF_GEM);
    // A refusal changes nothing but the dialog: the player stays on the map and keeps all 9 gems.
    EXPECT_EQ(state["gameState"], "LevelMap");
    EXPECT_EQ(state["gem"], 9);
    player.Call("AutoDisable", "DisableEntity");  // the dialog's OK button
    EXPECT_EQ(player.State()["levelMap"]["gemAlert"], nullptr);
    // Exactly the price: 10 gems have to be enough and leave 0.
    player.Call("GameController", "SetGem", 10);
    player.Call("ButtonManager", "LevelChose", 6);
    state = player.State();
    EXPECT_EQ(state["gem"], 0);
    EXPECT_EQ(state["gameState"], "Playing");
}

TEST(ScreensConsole, TheShopBuysAndResetsUpgradesWithItsMessages) {
    Player player(MakeTempDir("shop"), "2026-100");
    // The first four characters give the stars, 3 + 3 + 3 + 1 = 10, which is the amount the shop
    // offers below. The 45 characters '4' add none and fill the text up to the 49 a new game has.
    player.SetPrefs({{"LevelStarData", "3331" + std::string(45, '4')}});
    player.PlayToMap();
    player.Call("LoadLevel", "LoadLvl", 2);
    player.ReachScene(2);
    json state = player.State();
    EXPECT_EQ(state["gameState"], "Upgrade");
    EXPECT_EQ(state["levelMap"]["shown"], false);
    EXPECT_EQ(state["shop"],
              (json{{"shown", true}, {"starRemain", 10}, {"message", nullptr}, {"selected", 0}}));

    // `message` and `starRemain` are what the shop must show after the purchase was tried, whether
    // it went through or not.
    struct Step {
        int upgrade;
        std::string message;
        int starRemain;
    };
    // The steps build on each other. Upgrade 1 is refused while 0 is missing, even with 10 stars;
    // 0 then costs 6 and leaves 4; 1 is now unlocked but too dear; 4 costs the remaining 4. That
    // last purchase also shows that 4 does not wait for 1.
    const Step steps[] = {
        {1, "Required to upgrade previous item", 10},
        {0, "Upgrade Sucessfuls", 4},
        {1, "Not enough star", 4},
        {4, "Upgrade Sucessfuls", 0},
    };
    for (const Step& s : steps) {
        player.Call("UpgradeDetailHandle", "Click", s.upgrade);
        player.Call("UpgradeDetailHandle", "BuyUpgrade");
        state = player.State();
        EXPECT_EQ(state["shop"], (json{{"shown", true},
                                       {"starRemain", s.starRemain},
                                       {"message", s.message},
                                       {"selected", s.upgrade}}));
    }
    // `state` still holds the answer from the last step. The stored text has one character per
    // upgrade, 24 in all, with '1' at the positions 0 and 4 that were bought.
    EXPECT_EQ(state["upgradedItem"][0], true);
    EXPECT_EQ(state["upgradedItem"][4], true);
    EXPECT_EQ(player.Prefs({"UpgradeData"})["UpgradeData"], "100010000000000000000000");

    player.Run(2.5);  // the message hides itself
    EXPECT_EQ(player.State()["shop"]["message"], nullptr);
    // Resetting gives back what was spent, 6 + 4, so all 10 stars are there again, and the cleared
    // list is stored in the same call.
    player.Call("UpgradeDetailHandle", "ResetUpgradeNoReturn");
    state = player.State();
    EXPECT_EQ(state["shop"]["starRemain"], 10);
    EXPECT_EQ(state["upgradedItem"], json(std::vector<bool>(24, false)));
    EXPECT_EQ(player.Prefs({"UpgradeData"})["UpgradeData"], std::string(24, '0'));
}

TEST(ScreensConsole, TheEncyclopaediasShowEveryPageAskedFor) {
    Player player(MakeTempDir("books"), "2026-100");
    player.Call("LoadLevel", "LoadLvl", 3);
    player.ReachScene(3);
    player.Call("TowerIntroHandle", "Click", 22);
    // Kept in a variable because it is expected twice: after the click on page 22 and again after
    // the click on 9, which must leave everything as it was.
    const json god = {
        {"kind", "towers"},
        {"labels",
         {"God Tower", "Price: 125", "Damage: 100", "Speed: Very Fast", "Range: Long",
          "All of enemy fear of their arrows ! Consecutive attacks to the same enemy will receive "
          "a "
          "bonus damage per attack 6% normal damage"}},
        {"picture", "towers/long_range_mark_lv2"}};
    EXPECT_EQ(player.State()["encyclopaedia"], god);
    player.Call("TowerIntroHandle", "Click", 9);
    EXPECT_EQ(player.State()["encyclopaedia"], god) << "no page 9";

    player.Call("LoadLevel", "LoadLvl", 4);
    player.ReachScene(4);
    player.Call("EnemyInfoHandle", "Click", 0);
    // The hidden skill label is reported as null here, in its place as the fifth entry, so the
    // list keeps its length for kinds without a skill.
    EXPECT_EQ(player.State()["encyclopaedia"],
              (json{{"kind", "enemies"},
                    {"labels", {"Runner", "Health: 60", "Armor: 0", "Speed: 1.75", nullptr}},
                    {"picture", "enemies/runner"}}));
    player.Call("EnemyInfoHandle", "Click", 3);
    EXPECT_EQ(player.State()["encyclopaedia"]["labels"][4],
              "Invisible 3 seconds after being attacked");
    player.MapToMenu();
    // Outside the two book scenes there is no page to report, so the field must be null again.
    EXPECT_EQ(player.State()["encyclopaedia"], nullptr);
}

TEST(ScreensConsole, SoundAndMusicSwitchesAreStoredAtOnceAndSurviveARestart) {
    const std::string dataDir = MakeTempDir("switches");
    {
        // This session ends with its block, before the next opens the same directory. The stored
        // value is already checked while it runs.
        Player player(dataDir, "2026-100");
        player.Call("SettingCtrl", "Click");
        player.Call("SettingCtrl", "SoundBtnClick");
        const json state = player.State();
        EXPECT_EQ(state["sound"], false);
        EXPECT_EQ(state["music"], false);
        EXPECT_EQ(player.Prefs({"SoundSetting"})["SoundSetting"], 0)
            << "stored when changed, not only at quit";
    }
    {
        // Starts from the stored 0. One click on sound brings it to 1, since music is not restored
        // along with it.
        Player player(dataDir, "2026-100");
        json state = player.State();
        EXPECT_EQ(state["sound"], false);
        EXPECT_EQ(state["music"], false);
        player.Call("SettingCtrl", "SoundBtnClick");
        state = player.State();
        EXPECT_EQ(state["sound"], true);
        EXPECT_EQ(state["music"], false) << "sound comes back without the music";
        EXPECT_EQ(player.Prefs({"SoundSetting"})["SoundSetting"], 1);
    }
    // The third session finds sound on from the stored 1, and adding music makes the value 3.
    Player player(dataDir, "2026-100");
    EXPECT_EQ(player.State()["sound"], true);
    player.Call("SettingCtrl", "MusicBtnClick");
    EXPECT_EQ(player.Prefs({"SoundSetting"})["SoundSetting"], 3);
}

TEST(ScreensConsole, TheHiddenDateCommandRefusesABadDate) {
    ConsoleSession console(MakeTempDir("date"));
    // Four ways to be wrong: no day, a day that no year has, plain words, and a number where a
    // text is expected. The raw session is used because Player's helper would count the refusal as
    // a failure.
    for (const json& date : {json("2026"), json("2026-400"), json("yesterday"), json(7)}) {
        const json answer = console.Send({{"cmd", "today"}, {"date", date}});
        EXPECT_FALSE(answer["ok"].get<bool>()) << date.dump();
    }
    EXPECT_EQ(console.Send({{"cmd", "today"}, {"date", "2026-366"}})["date"], "2026-366");
    // Refused commands do not spoil the session; it still has to end with 0.
    EXPECT_EQ(console.Finish(), 0);
}

// The back key never loses a run: a level pauses and resumes, the other screens go back to the
// one before (a settings dialog closes first), and only the main menu quits.
TEST(ScreensConsole, TheBackKeyGoesBackAScreenAndQuitsOnlyFromTheMainMenu) {
    Player player(MakeTempDir("back"), "2026-100");
    // Only sends the key. The dialog and scene checks below let time pass afterwards, whereas the
    // pause checks at the end read the state at once.
    auto back = [&] { Player::Expect(player.console.Send({{"cmd", "key"}, {"key", "back"}})); };
    // `from` alone does not settle where the key leads: scene 2 appears twice below, opened from
    // the menu and from the map, and has to return to the one it came from.
    struct Step {
        int from;        // scene the player is on
        int openedFrom;  // the scene it was opened from
        int backTo;
        const char* state;
    };
    for (const Step& step :
         {Step{1, 0, 0, "Menu"}, Step{2, 0, 0, "Menu"}, Step{3, 1, 1, "LevelMap"},
          Step{4, 1, 1, "LevelMap"}, Step{2, 1, 1, "LevelMap"}}) {
        // Moves the player only when the previous step ended somewhere else. In the present order
        // that happens once, before the third step, which needs the map while the second one ended
        // on the menu.
        if (player.State()["scene"] != step.openedFrom) {
            if (step.openedFrom == 1) {
                player.PlayToMap();
            } else {
                player.MapToMenu();
            }
        }
        player.Call("LoadLevel", "LoadLvl", step.from);
        player.ReachScene(step.from);
        // An open settings dialog closes first, and the screen stays.
        player.Call("SettingCtrl", "Click");
        // The dialog needs time to open before IsOpen is asked. If it were not open, the first key
        // press would leave the screen and the later checks would be about the wrong scene.
        player.Run(1.0);
        ASSERT_EQ(player.Call("SettingCtrl", "IsOpen")["result"], true);
        back();
        player.Run(1.0);
        EXPECT_EQ(player.Call("SettingCtrl", "IsOpen")["result"], false) << "scene " << step.from;
        EXPECT_EQ(player.State()["scene"], step.from);
        // The second press finds no dialog in the way, so this one changes the scene.
        back();
        player.ReachScene(step.backTo);
        EXPECT_EQ(player.State()["gameState"], step.state) << "back from scene " << step.from;
    }

    // In a level the key opens the pause dialog and a second press closes it.
    player.PlayToMap();
    player.Call("ButtonManager", "LevelChose", 6);
    player.ReachScene(6);
    player.Run(1.5);
    back();
    json state = player.State();
    EXPECT_EQ(state["gameState"], "Pause");
    EXPECT_EQ(state["hud"]["pauseDialogShown"], true);
    // The same key undoes the pause, and the scene stays 6, so the run goes on where it was.
    back();
    state = player.State();
    EXPECT_EQ(state["gameState"], "Playing");
    EXPECT_EQ(state["hud"]["pauseDialogShown"], false);
    EXPECT_EQ(state["scene"], 6);

    // On the main menu it quits, as before.
    player.Call("ButtonManager", "SwitchToMenu");
    player.ReachScene(0);
    back();
    // No quit command is sent; the key itself has to end the game, and the session must finish
    // with 0.
    EXPECT_EQ(player.console.Finish(), 0);
}

// `load` puts the game in the state the player's way into the scene sets: the map shows its
// gems and daily bonus, the shop is in `Upgrade`, a level plays.
TEST(ScreensConsole, LoadingAScreenSetsItsState) {
    Player player(MakeTempDir("load"), "2026-100");
    struct Case {
        int scene;
        const char* state;
    };
    // The menu comes last, so its state has to be set over the "Playing" left by the level and
    // cannot simply be the one the game started with.
    for (const Case& c :
         {Case{1, "LevelMap"}, Case{2, "Upgrade"}, Case{6, "Playing"}, Case{0, "Menu"}}) {
        Player::Expect(player.console.Send({{"cmd", "load"}, {"scene", c.scene}}));
        player.Run(0.2);
        const json state = player.State();
        EXPECT_EQ(state["gameState"], c.state) << "scene " << c.scene;
        if (c.scene == 1) {
            // 50 is the amount a new game begins with. The date was fixed at the start, and as the
            // first visit to the map it brings no bonus on top.
            EXPECT_EQ(state["levelMap"]["gemLabel"], "50");
        }
    }
}

/*
 * Drives the automation console through ConsoleSession: a test sends JSON commands, or raw lines
 * where the text itself is under test, and checks the JSON answers. The state command gives a
 * snapshot of the game, run and run_until move game time, and call reaches an operation of a named
 * component. Answers carry an ok flag, and refusals carry an error text, which the tests for bad
 * input match. Game time and pause state carry over between commands of one session, so the order
 * of sends within a test matters.
 */
#include <gtest/gtest.h>

#include "support/console_session.h"
#include "support/screenshot_shot.h"

using nlohmann::json;

namespace {

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
// After a refusal the test goes on with whatever the answer holds under "state".
json StateOf(ConsoleSession& console) {
    json answer = console.Send({{"cmd", "state"}});
    EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    return answer["state"];
}

}  // namespace

// Asks only whether the keys are present, so a null value passes. The values checked at the end
// belong to the opening menu, before any command has moved the game.
TEST(AutomationConsole, SnapshotHasEveryKey) {
    ConsoleSession console(MakeTempDir("console"));
    const json state = StateOf(console);
    for (const char* key :
         {"scene", "gameState", "timeScale", "time", "gem", "sound", "music", "upgradedItem",
          "level", "enemies", "towers", "traps", "projectiles", "placeHolders", "buildButtons",
          "skillButtons", "hud", "levelMap", "shop"}) {
        EXPECT_TRUE(state.contains(key)) << key;
    }
    for (const char* key :
         {"alert", "waveBanner", "healthBanner", "gold", "mana", "towerRemain", "reward",
          "countdown", "summaryShown", "summaryStars", "pauseDialogShown", "waveInfoShown"}) {
        EXPECT_TRUE(state["hud"].contains(key)) << key;
    }
    for (const char* key : {"arrows", "magicBalls", "mortars"})
        EXPECT_TRUE(state["projectiles"].contains(key)) << key;
    for (const char* key : {"shown", "levelsShown", "gemLabel", "gemAlert"})
        EXPECT_TRUE(state["levelMap"].contains(key));
    for (const char* key : {"shown", "starRemain", "message", "selected"})
        EXPECT_TRUE(state["shop"].contains(key));
    EXPECT_EQ(state["scene"], 0);
    EXPECT_EQ(state["gameState"], "Menu");
    // The comparison is with the number of entries, not their contents; the u suffix keeps both
    // sides of it unsigned.
    EXPECT_EQ(state["upgradedItem"].size(), 24u);
    EXPECT_EQ(console.Finish(), 0);
}

// Follows gameState through Menu, Pause, Playing, Pause and Playing. The same Pause operation
// leads both into and out of the pause, so each expected state depends on how many calls came
// before it.
TEST(AutomationConsole, PauseTogglesThroughTheStates) {
    ConsoleSession console(MakeTempDir("console"));
    const json pause = {{"cmd", "call"}, {"component", "GameController"}, {"op", "Pause"}};
    const json isPause = {{"cmd", "call"}, {"component", "GameController"}, {"op", "IsPause"}};
    // From the menu the first call pauses and the second plays.
    EXPECT_EQ(StateOf(console)["gameState"], "Menu");
    // A call's answer carries the operation's return value under "result". The menu does not count
    // as paused.
    EXPECT_EQ(console.Send(isPause)["result"], false);
    console.Send(pause);
    EXPECT_EQ(StateOf(console)["gameState"], "Pause");
    EXPECT_EQ(console.Send(isPause)["result"], true);
    console.Send(pause);
    EXPECT_EQ(StateOf(console)["gameState"], "Playing");
    // Two calls with no look in between: the first pauses, the second resumes, and the state must
    // be back where it was.
    console.Send(pause);
    console.Send(pause);
    EXPECT_EQ(StateOf(console)["gameState"], "Playing");
}

TEST(AutomationConsole, BadInputIsAnsweredAndTheConsoleGoesOn) {
    ConsoleSession console(MakeTempDir("console"));
    // Each line fails for a different reason: text that is not JSON, an array instead of an
    // object, an unknown command, a missing or mistyped length, an unknown component or operation,
    // an unwanted index, an absent scene, an unknown action or condition, and an array as a
    // preference value. They are raw strings since a json value could not express the first one.
    const std::vector<std::string> bad{
        "not json",
        "[1,2]",
        R"({"cmd": "fly"})",
        R"({"cmd": "run"})",
        R"({"cmd": "run", "frames": "ten"})",
        R"({"cmd": "call", "component": "Nobody", "op": "Pause"})",
        R"({"cmd": "call", "component": "GameController", "op": "Fly"})",
        R"({"cmd": "call", "component": "GameController", "op": "Pause", "index": 3})",
        R"({"cmd": "load", "scene": 99})",
        R"({"cmd": "pointer", "action": "wave"})",
        R"({"cmd": "run_until", "until": "tomorrow", "max_seconds": 1})",
        R"({"cmd": "prefs", "set": {"a": [1]}})",
    };
    for (const auto& line : bad) {
        const json answer = console.SendLine(line);
        EXPECT_FALSE(answer["ok"].get<bool>()) << line;
        EXPECT_FALSE(answer["error"].get<std::string>().empty()) << line;
    }
    // After twelve refusals an ordinary command must still work, which shows that none of them
    // ended the session.
    EXPECT_TRUE(console.Send({{"cmd", "run"}, {"frames", 3}})["ok"].get<bool>());
    EXPECT_EQ(console.Finish(), 0);
}

// Lines that once ended the console: bytes that are not UTF-8, numbers beyond every range,
// nesting deep enough to exhaust the stack, integers that would wrap. Each gets one refusal.
TEST(AutomationConsole, HostileLinesAreRefusedOnceEachAndTheConsoleGoesOn) {
    ConsoleSession console(MakeTempDir("console"));
    // Pairs a line with a fragment of its refusal, so a line turned down for the wrong reason
    // fails the test.
    struct Hostile {
        std::string line;
        std::string said;  // part of the error
    };
    // Lines with raw bytes use ordinary literals, as escapes such as \xff mean nothing in a raw
    // string. 1e400 is beyond a double and fails as JSON, while 1e300 fits one and must be caught
    // by a range check. 4294967296 is 2 to the power 32, which would wrap to 0 in 32 bits. 2 << 20
    // makes a string of 2097152 letters.
    const std::vector<Hostile> lines{
        {"{\"cmd\": \"\xff\xfe\"}", "not JSON"},
        {"{\"cmd\": \"run\", \"x\": \"\xc3\"}", "not JSON"},
        {R"({"cmd": "run", "seconds": 1e400})", "not JSON"},
        {"[1e400]", "not JSON"},
        {"{\"cmd\": " + std::string(5000, '[') + std::string(5000, ']') + "}", "nest more than"},
        {"{\"cmd\": \"" + std::string(2 << 20, 'a') + "\"}", "bytes long"},
        {R"({"cmd": "run", "frames": 4294967296})", "out of range"},
        {R"({"cmd": "run", "frames": -1})", "negative"},
        {R"({"cmd": "run", "frames": 2000000})", "more than"},
        {R"({"cmd": "run", "seconds": 1e300})", "out of range"},
        {R"({"cmd": "run_until", "until": "idle", "max_seconds": 1e12})", "out of range"},
        {R"({"cmd": "run", "seconds": 1, "frame_lengths": [1e-300]})", "from 0.001 s"},
        {R"({"cmd": "run", "seconds": 100000, "frame_lengths": {"min": 0.001, "max": 0.2}})",
         "more than"},
        {R"({"cmd": "run_until", "until": "idle", "max_seconds": 5000, "frame_lengths": [0.2, 0.001]})",
         "more than"},
        {R"({"cmd": "seed", "value": -1})", "integer from 0"},
        {R"({"cmd": "call", "component": "GameController", "op": "FreeGem", "arg": 9999999999})",
         "out of range"},
        {R"({"cmd": "pointer", "action": "down", "world": [1e300, 0]})", "out of range"},
        {R"({"cmd": "prefs", "set": {"GemCount": 4294967296}})", "out of range"},
        {"{\"cmd\": \"call\", \"component\": \"\xe2\x82\", \"op\": \"x\"}", "not JSON"},
    };
    for (const Hostile& h : lines) {
        const json answer = console.SendLine(h.line);
        // One of the lines is over two million characters long, so a failure message shows only
        // the first 60.
        const std::string shown = h.line.substr(0, 60);
        // The defaults make an incomplete answer fail: a missing ok counts as true, and a missing
        // error is an empty text in which the fragment cannot be found.
        EXPECT_FALSE(answer.value("ok", true)) << shown;
        EXPECT_NE(answer.value("error", "").find(h.said), std::string::npos)
            << shown << " -> " << answer.dump().substr(0, 300);
    }
    // The frame count ties this answer to this command, so a leftover refusal could not pass for
    // it.
    const json ran = console.Send({{"cmd", "run"}, {"frames", 3}});
    EXPECT_EQ(ran["frames"], 3);
    EXPECT_EQ(console.Finish(), 0);
}

TEST(AutomationConsole, RunMovesGameTimeAndPrefsPersist) {
    // Both sessions share this directory, which is how the second one finds the preferences saved
    // by the first. The inner block ends the first session before the second opens.
    const std::string dir = MakeTempDir("console");
    {
        ConsoleSession console(dir);
        const json ran = console.Send({{"cmd", "run"}, {"seconds", 1.0}});
        // One second makes 60 frames of 1/60 s. The clock then reads 61/60, one frame more than
        // the run itself added.
        EXPECT_EQ(ran["frames"], 60);
        EXPECT_NEAR(ran["time"].get<double>(), 61.0 / 60.0, 1e-6);
        // GemCount is set to 7 before FreeGem so that the later check can tell the two apart: the
        // controller saves its own 0 + 50 over the 7, giving 50 and not 57.
        console.Send({{"cmd", "prefs"}, {"set", {{"GemCount", 7}, {"Note", "hi"}}}});
        console.Send({{"cmd", "call"}, {"component", "GameController"}, {"op", "FreeGem"}});
        EXPECT_EQ(console.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(console.Finish(), 0);
    }
    ConsoleSession again(dir);
    const json values =
        again.Send({{"cmd", "prefs"}, {"get", {"GemCount", "Note", "Missing", "SoundSetting"}}});
    // FreeGem adds 50 to the controller's count, which starts at 0 before the level map loads it.
    EXPECT_EQ(values["values"]["GemCount"], 50);
    EXPECT_EQ(values["values"]["Note"], "hi");
    // A key that was never stored comes back as null instead of making the whole command fail.
    // SoundSetting has a value although this test does not set it.
    EXPECT_TRUE(values["values"]["Missing"].is_null());
    EXPECT_EQ(values["values"]["SoundSetting"], 3);
}

TEST(AutomationConsole, SameSeedAndCommandsGiveTheSameSnapshots) {
    // Plays one whole session and returns its three snapshots as text. The Pause after each 30
    // frames makes the snapshots alternate between paused and playing. Comparing text is strict: a
    // difference in the last printed digit of any number fails the test.
    auto session = [] {
        ConsoleSession console(MakeTempDir("console"), {"--seed", "7"});
        std::string all;
        for (int i = 0; i < 3; ++i) {
            console.Send({{"cmd", "run"}, {"frames", 30}});
            console.Send({{"cmd", "call"}, {"component", "GameController"}, {"op", "Pause"}});
            all += console.Send({{"cmd", "state"}}).dump() + "\n";
        }
        return all;
    };
    EXPECT_EQ(session(), session());
}

// Every screen shape can be looked at without a display: the screen is --window's size (the
// 1920x1080 reference without it), and a screenshot may ask for any other size.
TEST(AutomationConsole, ScreenshotsTakeTheScreenSizeOrTheOneAskedFor) {
    struct Case {
        std::vector<std::string> args;
        json size;  // width and height fields of the command, if any
        int width;
        int height;
    };
    // The size in the command wins over --window, and each field stands alone: with only a width
    // of 800, the height stays at the screen's 1080.
    const std::vector<Case> cases{
        {{}, json::object(), 1920, 1080},
        {{"--window", "2400x1080"}, json::object(), 2400, 1080},
        {{"--window", "1440x1080"}, json::object(), 1440, 1080},
        {{}, {{"width", 2560}, {"height", 1080}}, 2560, 1080},
        {{"--window", "2400x1080"}, {{"width", 2340}, {"height", 1080}}, 2340, 1080},
        {{}, {{"width", 800}}, 800, 1080},
    };
    for (const Case& c : cases) {
        const std::string dir = MakeTempDir("console_shot");
        ConsoleSession console(dir, c.args);
        json command = {{"cmd", "screenshot"}, {"path", dir + "/shot.png"}};
        // Merges the size fields into the command; an empty object adds nothing, which leaves the
        // screen's size in force.
        command.update(c.size);
        const json answer = console.Send(command);
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        EXPECT_EQ(answer["width"], c.width) << command.dump();
        EXPECT_EQ(answer["height"], c.height) << command.dump();
        // The answer only states a size, so the written picture is loaded and measured too.
        const Shot shot(dir + "/shot.png");
        ASSERT_TRUE(shot.IsLoaded()) << command.dump();
        EXPECT_EQ(shot.Width(), c.width) << command.dump();
        EXPECT_EQ(shot.Height(), c.height) << command.dump();
    }
    ConsoleSession console(MakeTempDir("console_shot"));
    // A zero size, one that is too large and one that is not a number must each be refused.
    for (const json& bad : {json{{"width", 0}}, json{{"height", 9000}}, json{{"width", "wide"}}}) {
        json command = {{"cmd", "screenshot"}, {"path", testing::TempDir() + "/bad.png"}};
        command.update(bad);
        EXPECT_FALSE(console.Send(command)["ok"].get<bool>()) << command.dump();
    }
}

// Uneven frames: a list of lengths used in turn, or a range drawn from the console's own
// generator (the same seed gives the same frames, and the game's draws are left alone).
TEST(AutomationConsole, RunTakesUnevenFrameLengths) {
    ConsoleSession console(MakeTempDir("console"));
    const double start = StateOf(console)["time"].get<double>();
    // Five frames from a list of two start the list again: 0.1, 0.02, 0.1, 0.02, 0.1, which adds
    // up to 0.34 s.
    json ran = console.Send({{"cmd", "run"}, {"frames", 5}, {"frame_lengths", {0.1, 0.02}}});
    ASSERT_TRUE(ran["ok"].get<bool>()) << ran.dump();
    EXPECT_NEAR(ran["time"].get<double>() - start, 0.1 + 0.02 + 0.1 + 0.02 + 0.1, 1e-5);
    // With seconds instead of frames the lengths decide the count: 1.0 / 0.25 gives 4 frames.
    ran = console.Send({{"cmd", "run"}, {"seconds", 1.0}, {"frame_lengths", {0.25}}});
    EXPECT_EQ(ran["frames"], 4);
    // Returns the game time that 20 drawn frames took. The clock runs on between calls, so the
    // start is read afresh each time.
    auto drawn = [&](int seed) {
        const double before = StateOf(console)["time"].get<double>();
        const json answer =
            console.Send({{"cmd", "run"},
                          {"frames", 20},
                          {"frame_lengths", {{"min", 0.005}, {"max", 0.05}, {"seed", seed}}}});
        EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        return answer["time"].get<double>() - before;
    };
    const double a = drawn(3);
    // Twenty frames between 0.005 and 0.05 s must take between 0.1 and 1 s in total.
    EXPECT_GT(a, 20 * 0.005);
    EXPECT_LT(a, 20 * 0.05);
    // The same total is measured from a later clock reading, so the subtraction may differ in its
    // last digits; hence a tolerance and not equality.
    EXPECT_NEAR(drawn(3), a, 1e-9);
    EXPECT_NE(drawn(4), a);
    const json until = console.Send({{"cmd", "run_until"},
                                     {"until", "scene"},
                                     {"scene", 5},
                                     {"max_seconds", 0.5},
                                     {"frame_lengths", {0.2}}});
    EXPECT_EQ(until["reached"], false);
    // The scene is not reached, so the limit ends the run: after 0.2 and 0.4 s there is time left,
    // and the third frame passes 0.5 s.
    EXPECT_EQ(until["frames"], 3);
    // Zero, negative and overlong lengths, an empty list, text, a range without its max, a
    // reversed range and a negative seed. The error must name the field at fault.
    for (const json& bad :
         {json{0.0}, json{-0.01}, json{0.3}, json::array(), json{"x"}, json{{"min", 0.02}},
          json{{"min", 0.05}, {"max", 0.01}}, json{{"min", 0.01}, {"max", 0.02}, {"seed", -1}}}) {
        const json answer = console.Send({{"cmd", "run"}, {"frames", 1}, {"frame_lengths", bad}});
        EXPECT_FALSE(answer["ok"].get<bool>()) << bad.dump();
        EXPECT_NE(answer["error"].get<std::string>().find("frame_lengths"), std::string::npos)
            << answer.dump();
    }
    const json key = console.Send({{"cmd", "key"}, {"key", "enter"}});
    EXPECT_FALSE(key["ok"].get<bool>());
    EXPECT_EQ(console.Finish(), 0);
}

#include <gtest/gtest.h>

#include <string>

#include "support/console_session.h"

using nlohmann::json;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Scene 6 is level 0: one road, 20 health, 40 gold, ten waves; its first wave is six runners
// 2 s apart, the first 1 s after the wave starts; the second is eight runners 1.6 s apart.
class Level0Console : public ::testing::Test {
protected:
    Level0Console() : console(MakeTempDir("waves")) {
        EXPECT_TRUE(Send({{"cmd", "load"}, {"scene", 6}})["ok"].get<bool>());
        loaded = State()["time"].get<double>();
    }
    json Send(const json& command) {
        json answer = console.Send(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    json State() { return Send({{"cmd", "state"}})["state"]; }
    // Runs until the given game time after the level loaded.
    void RunTo(double sinceLoad) {
        const double now = State()["time"].get<double>() - loaded;
        if (sinceLoad > now) Send({{"cmd", "run"}, {"seconds", sinceLoad - now}});
    }
    double UntilWave(int wave) {
        const json answer =
            Send({{"cmd", "run_until"}, {"until", "wave"}, {"wave", wave}, {"max_seconds", 120}});
        EXPECT_TRUE(answer["reached"].get<bool>());
        return answer["time"].get<double>() - loaded;
    }
    json Press() {
        return Send(
            {{"cmd", "call"}, {"component", "ButtonManager"}, {"op", "HideDisplayWaveReward"}});
    }

    ConsoleSession console;
    double loaded = 0.0;
};

TEST_F(Level0Console, TheOfferCountsDownAndTheWavesFollowEighteenSecondsApart) {
    struct Offer {
        double at;
        json reward;
    };
    // Initiation 1 s after the load starts the offer: 5 for 2 s, 3 for 2 s, then 1 with the
    // countdown.
    for (const Offer& o : {Offer{0.5, nullptr}, Offer{1.5, "5"}, Offer{3.5, "3"}, Offer{5.5, "1"},
                           Offer{18.5, "1"}}) {
        RunTo(o.at);
        EXPECT_EQ(State()["hud"]["reward"], o.reward) << "at " << o.at;
    }
    EXPECT_EQ(State()["level"]["currentWave"], -1);
    EXPECT_EQ(State()["level"]["mana"], 100);
    const double first = UntilWave(0);
    EXPECT_NEAR(first, 19.0, 3 * FRAME);
    EXPECT_TRUE(State()["enemies"].empty());
    RunTo(first + 0.95);
    EXPECT_TRUE(State()["enemies"].empty());
    RunTo(first + 1.05);
    ASSERT_EQ(State()["enemies"].size(), 1u);
    EXPECT_EQ(State()["enemies"][0]["kind"], "Runner");
    RunTo(first + 2.5);
    EXPECT_EQ(State()["hud"]["reward"], nullptr)
        << "the offer outlives the start of the wave by about 2 s";
    // The sixth runner comes at 11 s; the next wave follows 18 s after the wave finished spawning.
    // Each of the waits on the way ends on the first frame after it, a frame late at most.
    const double second = UntilWave(1);
    EXPECT_NEAR(second - first, 11.0 + 18.0, 12 * FRAME);
    EXPECT_EQ(State()["level"]["health"], 20 - 6)
        << "no towers: every runner of the first wave got through";
}

TEST_F(Level0Console, CallingAWaveEarlyPaysByHowSoonAndStartsItOnTheNextFrame) {
    struct Call {
        double intoOffer;  // seconds after the offer began
        int mana;
    };
    int mana = 100;
    double offer = 1.0;  // the first offer starts at initiation
    int wave = 0;
    for (const Call c : {Call{0.5, 5}, Call{2.5, 3}, Call{6.0, 1}}) {
        RunTo(offer + c.intoOffer);
        const std::string shown = std::to_string(c.mana);
        EXPECT_EQ(State()["hud"]["reward"], shown);
        Press();
        mana += c.mana;
        const json state = State();
        EXPECT_EQ(state["level"]["mana"], mana);
        EXPECT_EQ(state["hud"]["alert"], "+ " + shown + " Mana");
        EXPECT_EQ(state["level"]["currentWave"], wave - 1);
        Send({{"cmd", "run"}, {"frames", 1}});
        EXPECT_EQ(State()["level"]["currentWave"], wave);
        // The wave's groups now run; its offer comes once its last enemy has been spawned.
        const double started = State()["time"].get<double>() - loaded;
        const double spawning = wave == 0 ? 1.0 + 5 * 2.0 : 1.0 + 7 * 1.6;
        offer = started + spawning + 2 * FRAME;
        ++wave;
    }
}

TEST_F(Level0Console, WithoutTowersEveryEnemyOfEveryWaveCostsOneHealth) {
    RunTo(2.0);
    Send({{"cmd", "call"}, {"component", "WaveManager"}, {"op", "SetHealth"}, {"arg", 1000}});
    Send({{"cmd", "call"}, {"component", "ButtonManager"}, {"op", "FastForwardBtnManager"}});
    const json answer = Send({{"cmd", "run_until"}, {"until", "idle"}, {"max_seconds", 400}});
    ASSERT_TRUE(answer["reached"].get<bool>());
    const json level = State()["level"];
    const int enemies = 6 + 8 + 10 + 8 + 12 + 5 + 15 + 8 + 18 + 18;
    EXPECT_EQ(level["health"], 1000 - enemies);
    EXPECT_EQ(level["enemiesRemainAlive"], 0);
    EXPECT_EQ(level["money"], 40.0) << "an enemy that gets through pays nothing";
    EXPECT_EQ(level["starsNow"], 3);
}

// Time spent in the menus before a level is not part of its wave clock: after half a minute on
// the main menu and twenty seconds on the map, level 0 entered from the map's button waits for
// its first wave exactly as when it is the first thing played.
TEST(WaveClock, TimeInTheMenusDoesNotBringTheFirstWaveForward) {
    ConsoleSession console(MakeTempDir("waves"));
    auto send = [&](const json& command) {
        json answer = console.Send(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " -> " << answer.dump();
        return answer;
    };
    auto state = [&] { return send({{"cmd", "state"}})["state"]; };
    auto reach = [&](int scene) {
        EXPECT_TRUE(send({{"cmd", "run_until"},
                          {"until", "scene"},
                          {"scene", scene},
                          {"max_seconds", 10}})["reached"]
                        .get<bool>());
    };
    send({{"cmd", "run"}, {"seconds", 30}});
    send({{"cmd", "call"}, {"component", "SettingCtrl"}, {"op", "Play"}});
    reach(1);
    send({{"cmd", "run"}, {"seconds", 20}});
    send({{"cmd", "call"}, {"component", "ButtonManager"}, {"op", "LevelChose"}, {"arg", 6}});
    reach(6);
    const double entered = state()["time"].get<double>();
    ASSERT_GT(entered, 50.0);
    // Until the first wave: no wave has started, the banner reads 0/10 and the road is empty.
    for (double at = 0.25; at < 18.75; at += 0.25) {
        send({{"cmd", "run"}, {"seconds", 0.25}});
        const json s = state();
        ASSERT_EQ(s["level"]["currentWave"], -1) << at << " s into the level";
        ASSERT_TRUE(s["enemies"].empty()) << at << " s into the level";
        if (at > 1.1) {
            ASSERT_EQ(s["hud"]["waveBanner"], "0/10") << at << " s into the level";
        }
    }
    const json first =
        send({{"cmd", "run_until"}, {"until", "wave"}, {"wave", 0}, {"max_seconds", 5}});
    ASSERT_TRUE(first["reached"].get<bool>());
    EXPECT_NEAR(first["time"].get<double>() - entered, 19.0, 3 * FRAME);
}

}  // namespace

#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/console_session.h"

// The first level (scene 6) through the automation console, as the player sees it: the HUD's
// texts in the snapshot and taps on the HUD's controls at their places on the 1920x1080 canvas.
class HudLevel {
public:
    static constexpr int LEVEL_SCENE = 6;  // level 0: 10 waves of runners, 20 health, 40 gold
    // Control centres on the canvas.
    static constexpr float PAUSE[2] = {1836, 76};
    static constexpr float FAST_FORWARD[2] = {1696, 76};
    static constexpr float REWARD[2] = {1825, 251};
    static constexpr float SKILL_BOOK[2] = {95, 985};
    static constexpr float RESUME[2] = {960, 450};

    explicit HudLevel(const std::string& dataDir = MakeTempDir("hud"))
        : dataDir_(dataDir), console_(std::make_unique<ConsoleSession>(dataDir)) {
        Load();
    }

    // Loads the level and runs past its start (one second after its first frame).
    void Load() {
        EXPECT_TRUE(Send({{"cmd", "load"}, {"scene", LEVEL_SCENE}})["ok"].get<bool>());
        Run(1.2);
    }

    nlohmann::json Send(const nlohmann::json& command) { return console_->Send(command); }
    nlohmann::json State() { return Send({{"cmd", "state"}})["state"]; }
    nlohmann::json Hud() { return State()["hud"]; }
    double Time() { return State()["time"].get<double>(); }
    void Run(double seconds) { Send({{"cmd", "run"}, {"seconds", seconds}}); }
    void Frames(int frames) { Send({{"cmd", "run"}, {"frames", frames}}); }
    nlohmann::json Call(const std::string& component, const std::string& op) {
        return Send({{"cmd", "call"}, {"component", component}, {"op", op}});
    }
    nlohmann::json Call(const std::string& component, const std::string& op,
                        const nlohmann::json& arg) {
        return Send({{"cmd", "call"}, {"component", component}, {"op", op}, {"arg", arg}});
    }
    // A press and release on a canvas point, a frame apart.
    void Tap(const float (&at)[2]) {
        const nlohmann::json screen = {at[0], at[1]};
        Send({{"cmd", "pointer"}, {"action", "down"}, {"screen", screen}});
        Frames(1);
        Send({{"cmd", "pointer"}, {"action", "up"}, {"screen", screen}});
        Frames(1);
    }
    // Runs until the scene is the loaded one, at most ten seconds.
    bool ReachScene(int scene) {
        return Send({{"cmd", "run_until"},
                     {"until", "scene"},
                     {"scene", scene},
                     {"max_seconds", 10}})["reached"]
            .get<bool>();
    }
    // Runs `step` seconds at a time until the condition holds on the snapshot.
    template <class F>
    bool RunUntil(F done, double seconds, double step = 0.1) {
        for (double waited = 0; waited < seconds; waited += step) {
            if (done(State())) return true;
            Run(step);
        }
        return done(State());
    }
    // Calls every next wave as soon as it is offered, in fast forward, until all waves have been
    // spawned (which ends fast forward).
    void CallEveryWave() {
        if (State()["timeScale"] < 1.5) Tap(FAST_FORWARD);
        EXPECT_TRUE(RunUntil(
            [&](const nlohmann::json& s) {
                if (!s["hud"]["reward"].is_null()) Call("ButtonManager", "HideDisplayWaveReward");
                return s["hud"]["alert"] == "All waves completed" ||
                       s["hud"]["summaryShown"].get<bool>();
            },
            120, 0.25))
            << "every wave spawned";
    }
    // Whether any active animator is in the state.
    bool AnimatorPlays(const std::string& state) {
        for (int i = 0;; ++i) {
            const nlohmann::json answer = Send(
                {{"cmd", "call"}, {"component", "Animator"}, {"op", "CurrentState"}, {"index", i}});
            if (!answer["ok"].get<bool>()) return false;
            if (answer["result"] == state) return true;
        }
    }
    nlohmann::json Pref(const std::string& key) {
        return Send({{"cmd", "prefs"}, {"get", {key}}})["values"][key];
    }
    const std::string& DataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    std::unique_ptr<ConsoleSession> console_;
};

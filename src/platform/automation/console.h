#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/automation/frame_lengths.h"
#include "platform/random/random.h"

namespace platform {

class Engine;

// What the console asks of the game: the state snapshot and the conditions of run_until.
struct ConsoleHooks {
    std::function<nlohmann::json()> snapshot;
    std::function<bool()> summaryShown;
    std::function<bool(int wave)> waveReached;  // currentWave is at least the index
    std::function<bool()> idle;                 // no enemy on the field and every wave spawned
    // Called before `load` starts a scene, to put the game in the state that the player's way
    // into that scene leaves it in.
    std::function<void(int scene)> enteringScene;
    // The game's own commands beyond these, by name: each answers the whole command line, with
    // "ok": false and an "error" for a bad one.
    std::map<std::string, std::function<nlohmann::json(const nlohmann::json& command)>> commands;
};

// The headless automation console: one JSON command per line in, one JSON answer per line out.
class AutomationConsole {
public:
    AutomationConsole(Engine& engine, ConsoleHooks hooks);

    // Reads commands until end of input or "quit".
    void Run(std::istream& in, std::ostream& out);
    // Answers one command line; sets quit when the command was "quit".
    nlohmann::json Handle(const std::string& line, bool& quit);

    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // The most frames one run or run_until may take (about 4.6 hours of game).
    static constexpr long long MAX_FRAMES = 1'000'000;
    // Real numbers given to a command lie within this either way.
    static constexpr double MAX_REAL = 1e9;
    // A lower frame limit, for callers that must answer quickly (the fuzz harness).
    void LimitFrames(long long frames) { maxFrames_ = frames; }

private:
    nlohmann::json Dispatch(const nlohmann::json& command, bool& quit);
    nlohmann::json RunFrames(const nlohmann::json& command);
    nlohmann::json RunUntil(const nlohmann::json& command);
    nlohmann::json Load(const nlohmann::json& command);
    nlohmann::json Call(const nlohmann::json& command);
    nlohmann::json Pointer(const nlohmann::json& command);
    nlohmann::json Drag(const nlohmann::json& command);
    nlohmann::json Prefs(const nlohmann::json& command);
    nlohmann::json Screenshot(const nlohmann::json& command);
    nlohmann::json Key(const nlohmann::json& command);
    FrameLengths LengthsOf(const nlohmann::json& command);
    void Step(float realSeconds = FRAME_SECONDS);

    Engine& engine_;
    ConsoleHooks hooks_;
    long long frames_ = 0;
    Random frameDraws_;  // uneven frame lengths; apart from the game's generator
    long long maxFrames_ = MAX_FRAMES;
};

}  // namespace platform

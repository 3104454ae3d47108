// A real level played headless through the automation console, again and again with the same
// seed and the same towers: the first play fills the pools, the later ones are the steady state
// (the road's path fragments still add to their pool a little in each, as enemies once first of
// their group show their road again). Prints the heap allocations per frame of each play once
// its towers stand, and the frames that made any.
// Usage: level_bench [--level N] [--towers N] [--plays N] [assets dir]
//        (level 4, 6 towers, 3 plays unless told)
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "frame_figures.h"
#include "game/automation_state.h"
#include "game/game_components.h"
#include "platform/ads/ad_provider.h"
#include "platform/audio/audio_device.h"
#include "platform/automation/console.h"
#include "platform/colliders/collider_system.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/os/clock.h"
#include "platform/prefs/preferences.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "waves/wave_manager.h"

namespace {

using nlohmann::json;

constexpr int LEVEL_MAP_SCENE = 1;
constexpr int FIRST_LEVEL_SCENE = 6;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int SEED = 7;
constexpr int MAX_FRAMES = 60 * 60 * 30;  // half an hour of game at most
// Towers kill what they see: the level is played with a few, so that crowds walk the roads.
constexpr int DEFAULT_TOWERS = 6;
constexpr float GOLD = 2000.0f;
const char* const KINDS[] = {"Normal", "Magic", "Canon", "LongRange", "Soul"};

struct Options {
    int level = 4;
    int towers = DEFAULT_TOWERS;
    int plays = 3;
    std::string assets = SOULSPIRE_SOURCE_ASSETS;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--level" || arg == "--towers" || arg == "--plays") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (arg == "--level") {
                options.level = value;
            } else {
                (arg == "--towers" ? options.towers : options.plays) = value;
                if (value < 1) return false;
            }
            if (value < 0) return false;
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            options.assets = arg;
        }
    }
    return true;
}

json Send(platform::AutomationConsole& console, const json& command) {
    bool quit = false;
    json answer = console.Handle(command.dump(), quit);
    if (!answer.value("ok", false)) {
        std::fprintf(stderr, "level_bench: %s: %s\n", command.dump().c_str(),
                     answer.value("error", std::string("refused")).c_str());
        std::exit(1);
    }
    return answer;
}

struct Play {
    long long frames = 0;
    long long allocations = 0;
    long long allocatingFrames = 0;
    bool won = false;
};

// Loads the level, builds on the first spots by dragging from the build bar as a player does,
// and plays it to its summary.
Play PlayLevel(platform::Engine& engine, platform::AutomationConsole& console,
               const platform::ConsoleHooks& hooks, const Options& options) {
    // By the level map, as a player comes back to a level: the pools put their objects away.
    Send(console, {{"cmd", "load"}, {"scene", LEVEL_MAP_SCENE}});
    Send(console, {{"cmd", "run"}, {"seconds", 0.5}});
    Send(console, {{"cmd", "seed"}, {"value", SEED}});
    Send(console, {{"cmd", "load"}, {"scene", FIRST_LEVEL_SCENE + options.level}});
    Send(console, {{"cmd", "run"}, {"seconds", 1.2}});
    const json state = Send(console, {{"cmd", "state"}})["state"];
    json buttons = json::object();
    for (const json& b : state["buildButtons"]) {
        if (b["canBuild"].get<bool>()) buttons[b["towerTypes"].get<std::string>()] = b["pos"];
    }
    // Gold for the towers asked for, the same in every play.
    if (WaveManager* level = CurrentWaveManager()) level->SetMoney(GOLD);
    int built = 0;
    for (const json& spot : state["placeHolders"]) {
        if (built == options.towers) break;
        for (int k = 0; k < 5; ++k) {
            const char* kind = KINDS[(built + k) % 5];
            if (!buttons.contains(kind)) continue;
            Send(console, {{"cmd", "drag"}, {"from", buttons[kind]}, {"to", spot["pos"]}});
            ++built;
            break;
        }
        Send(console, {{"cmd", "run"}, {"seconds", 0.5}});
    }
    Play play;
    while (play.frames < MAX_FRAMES && !hooks.summaryShown()) {
        const long long before = frame_figures::allocations.load();
        engine.Frame(FRAME);
        const long long made = frame_figures::allocations.load() - before;
        ++play.frames;
        play.allocations += made;
        play.allocatingFrames += made > 0 ? 1 : 0;
    }
    const json level = Send(console, {{"cmd", "state"}})["state"]["level"];
    play.won = !level.is_null() && level["health"].get<int>() > 0;
    return play;
}

void Print(const char* what, const Play& play) {
    std::printf(
        "%-12s frames %7lld allocations %6lld allocations_per_frame %.4f frames_allocating %lld "
        "%s\n",
        what, play.frames, play.allocations,
        static_cast<double>(play.allocations) / static_cast<double>(play.frames),
        play.allocatingFrames, play.won ? "won" : "lost");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: level_bench [--level N] [--towers N] [--plays N] [assets dir]\n");
        return 2;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("soulspire-level-bench-" + std::to_string(getpid()));
    std::string error;
    platform::Engine::Services services;
    services.renderer = platform::MakeNullRenderer(options.assets);
    services.audio = platform::MakeNullAudioDevice();
    services.prefs = platform::Preferences::Open(data.string(), error);
    if (!services.prefs || !services.audio->LoadClips(options.assets + "/audio", error)) {
        std::fprintf(stderr, "level_bench: %s\n", error.c_str());
        return 1;
    }
    services.os = platform::MakeDeviceOperatingSystem();
    services.ads = std::make_unique<platform::NeverReadyAdProvider>();
    services.clock = std::make_unique<platform::SystemClock>();
    services.physics = platform::MakePhysicsSystem();
    int code = 0;
    {
        platform::Engine engine(std::move(services), options.assets);
        platform::RegisterEngineComponents();
        RegisterGameComponents();
        if (!engine.Scenes().LoadList(error) || !engine.Scenes().LoadNow(0, error)) {
            std::fprintf(stderr, "level_bench: %s\n", error.c_str());
            return 1;
        }
        engine.SetInputOverride(true);
        engine.Frame(FRAME);
        const platform::ConsoleHooks hooks = MakeConsoleHooks();
        platform::AutomationConsole console(engine, hooks);
        std::printf("level %d with %d towers, seed %d\n", options.level, options.towers, SEED);
        for (int n = 1; n <= options.plays; ++n) {
            const Play play = PlayLevel(engine, console, hooks, options);
            Print(("play " + std::to_string(n)).c_str(), play);
            if (play.frames == MAX_FRAMES) code = 1;
        }
        engine.Shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return code;
}

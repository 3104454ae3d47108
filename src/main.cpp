/*
 * Turns the command line into options, then either prints the game's data and ends, or builds the
 * app, registers the component types, hands over the level check and replay callbacks and runs it.
 * The callbacks reach the game's state only when they are called.
 */
#include <cstdio>
#include <iostream>

#include "game/automation_state.h"
#include "game/game_components.h"
#include "game/game_data.h"
#include "platform/engine/game_app.h"
#include "platform/scene/template_library.h"
#include "progress/run_recorder.h"
#include "waves/level_checker.h"

int main(int argc, char** argv) {
    platform::AppOptions options;
    // A value here means the program ends now with that exit code.
    if (auto exitCode = platform::ParseOptions(argc, argv, options)) return *exitCode;
    if (options.dumpData) {
        // Answered before a GameApp is built, so the dump needs no running game.
        std::cout << GameData().dump(2) << '\n';
        return 0;
    }
    platform::GameApp app(options);
    RegisterGameComponents();
    app.SetLevelCheck(
        [](const std::string& path) { return CheckLevelFile(path, *platform::Templates()); });
    app.SetReplay({
        .start =
            [](const std::string& path, bool verify, std::string& error) {
                // Looked up on each call and not captured, since no recorder need exist when the
                // callbacks are set.
                RunRecorder* recorder = RunRecorder::Find();
                if (recorder == nullptr) {
                    error = "the first scene has no run recorder";
                    return false;
                }
                const auto mode = verify ? RunRecorder::Mode::Verify : RunRecorder::Mode::Watch;
                return recorder->PlayFile(path, mode, error);
            },
        .done =
            [] { return RunRecorder::Find() == nullptr || RunRecorder::Find()->PlaybackDone(); },
        .report =
            [](bool& matches) {
                const RunRecorder* recorder = RunRecorder::Find();
                const nlohmann::json report =
                    recorder != nullptr ? recorder->PlaybackReport() : nlohmann::json::object();
                // Without a recorder the report is an empty object: matches becomes false and the
                // text is {}.
                matches = report.value("matches", false);
                return report.dump();
            },
    });
    return app.Run(MakeConsoleHooks());
}

#include <cstdio>
#include <iostream>

#include "game/automation_state.h"
#include "game/game_components.h"
#include "game/game_data.h"
#include "platform/engine/game_app.h"
#include "platform/scene/template_library.h"
#include "waves/level_checker.h"

int main(int argc, char** argv) {
    platform::AppOptions options;
    if (auto exitCode = platform::ParseOptions(argc, argv, options)) return *exitCode;
    if (options.dumpData) {
        std::cout << GameData().dump(2) << '\n';
        return 0;
    }
    platform::GameApp app(options);
    RegisterGameComponents();
    app.SetLevelCheck(
        [](const std::string& path) { return CheckLevelFile(path, *platform::Templates()); });
    return app.Run(MakeConsoleHooks());
}

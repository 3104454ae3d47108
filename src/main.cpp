#include <cstdio>
#include <iostream>

#include "core/automation_state.h"
#include "core/game_components.h"
#include "platform/engine/game_app.h"

int main(int argc, char** argv) {
    platform::AppOptions options;
    if (auto exitCode = platform::ParseOptions(argc, argv, options)) return *exitCode;
    platform::GameApp app(options);
    RegisterGameComponents();
    return app.Run(MakeConsoleHooks());
}

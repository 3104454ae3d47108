#pragma once

#include <memory>

#include "platform/automation/console.h"
#include "platform/engine/options.h"

namespace platform {

class Engine;

// The program around the engine: makes the services the options ask for, loads the first
// scene and runs the window loop, the headless frames or the automation console.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Returns the process exit code: 0, or 1 when the game could not start or a load failed.
    int Run(const ConsoleHooks& hooks);

private:
    bool MakeEngine();
    int CheckLevel();
    int RunWindow();
    int RunHeadless();
    bool SaveScreenshot();

    AppOptions options_;
    std::string assetsDir_;
    std::unique_ptr<Engine> engine_;
};

// Where the game's data lives: assets/ beside the program, else the source tree's.
std::string FindAssetsDir();

}  // namespace platform

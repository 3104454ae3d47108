#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    // The game's own checks of a level file for --check-level: it loads the file and returns one
    // line per problem (none: the level is sound). Without it only the load is checked.
    using LevelCheck = std::function<std::vector<std::string>(const std::string& path)>;
    void SetLevelCheck(LevelCheck check) { levelCheck_ = std::move(check); }

    // The game's side of --replay: start playing a record (false with a message), whether a
    // verified replay is over, and its report (a JSON line; "matches" false when it diverged).
    struct ReplayHooks {
        std::function<bool(const std::string& path, bool verify, std::string& error)> start;
        std::function<bool()> done;
        std::function<std::string(bool& matches)> report;
    };
    void SetReplay(ReplayHooks hooks) { replay_ = std::move(hooks); }

private:
    bool MakeEngine();
    int CheckLevel();
    int RunWindow();
    int RunHeadless();
    int StartReplay();
    int RunVerify();
    bool SaveScreenshot();

    AppOptions options_;
    std::string assetsDir_;
    std::unique_ptr<Engine> engine_;
    LevelCheck levelCheck_;
    ReplayHooks replay_;
    std::string scratchDataDir_;  // a replay's own store, removed at the end
    int windowExitCode_ = 0;
};

}  // namespace platform

#pragma once

#include <optional>
#include <string>

namespace platform {

// The program's command line.
struct AppOptions {
    bool headless = false;
    bool automation = false;
    bool fullscreen = false;
    std::string dataDir;  // empty: the platform's default
    int scene = 0;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    long long frames = -1;  // < 0: run until quit
    std::string screenshot;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;  // headless runs without --window use the 1920x1080 reference
    std::string checkLevel;
    bool dumpData = false;  // print the game's data as JSON and quit
    std::string replay;     // a run record to play back
    bool verify = false;    // with replay: as fast as possible, then print the end state
};

// Parses the command line. On --help or --version it prints and returns an exit code of 0;
// on a bad option or value it prints a clear message and returns 2; otherwise nullopt.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace platform

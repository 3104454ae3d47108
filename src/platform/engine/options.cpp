/*
 * Fills AppOptions from the command line with CLI11. Parsing writes straight into the caller's
 * struct, so options that are not given keep its defaults; the window size and the derived flags
 * are worked out afterwards. A returned value is the exit code to quit with, and nullopt means the
 * program goes on.
 */
#include "platform/engine/options.h"

#include "platform/log/log.h"

#include <regex>

#include <CLI/CLI.hpp>

namespace platform {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Soulspire, a tower-defence game"};
    app.set_version_flag("--version", std::string("soulspire ") + SOULSPIRE_VERSION);
    std::string window;
    app.add_flag("--headless", out.headless, "Run without a window or sound device");
    app.add_flag("--automation", out.automation,
                 "Read JSON commands on standard input (implies no window)");
    app.add_option("--data-dir", out.dataDir, "Where saved progress lives");
    app.add_option("--scene", out.scene, "The first scene to load")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", out.seed, "Seed of the game's random numbers");
    // The default of -1 is not checked, so running until quit is had by leaving the option out.
    app.add_option("--frames", out.frames, "Run this many frames, then quit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", out.screenshot, "Save the last frame as a PNG file");
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen");
    app.add_option("--window", window, "Window size, WIDTHxHEIGHT");
    app.add_option("--check-level", out.checkLevel, "Check a level file and report its problems");
    app.add_flag("--dump-data", out.dumpData,
                 "Print enemy statistics, prices and upgrade trees as JSON");
    app.add_option("--replay", out.replay, "Play back a run record (a file exported by the game)");
    // Without --replay this is a parse error, which ends in exit code 2.
    app.add_flag("--verify", out.verify,
                 "With --replay: replay at full speed, print the final state hash and outcome")
        ->needs("--replay");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version too; exit prints the text and returns 0 for them,
        // and its other codes become 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Tells --seed 0 from no seed, as both leave the value at 0.
    out.seedGiven = app.count("--seed") > 0;
    out.windowGiven = !window.empty();
    if (out.verify) out.headless = true;
    if (!window.empty()) {
        std::smatch m;
        // The whole text must match: 1280x720 gives 1280 and 720, 9x9 is refused. At most five
        // digits also keeps std::stoi from overflowing.
        static const std::regex size(R"((\d{2,5})x(\d{2,5}))");
        if (!std::regex_match(window, m, size)) {
            LogNote("--window: expected WIDTHxHEIGHT such as 1280x720, got \"%s\"", window.c_str());
            return 2;
        }
        out.windowWidth = std::stoi(m[1]);
        out.windowHeight = std::stoi(m[2]);
    }
    return std::nullopt;
}

}  // namespace platform

/*
 * Builds the single game a fuzzing process uses and steps it by hand. The constructor makes a
 * scratch folder, fills it with links to the assets, hands the engine its services, registers
 * component types and loads scene 0; this order matters because each stage relies on what the
 * earlier ones prepared. Harnesses then advance time through Run. Set-up failures throw, while a
 * broken expectation goes to FuzzFault, which aborts.
 */
#include "fuzz_game.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/game_components.h"
#include "platform/colliders/collider_system.h"
#include "platform/engine/engine_components.h"
#include "platform/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;

// Opening and sharing report success, so callers take the path of a system that obeyed. A quit
// request leaves no trace for code that polls IsQuitRequested.
class SilentOs final : public platform::OperatingSystem {
public:
    bool OpenUrl(const std::string&) override { return true; }
    bool Share(const std::string&, const std::string&) override { return true; }
    void RequestQuit() override {}
    bool IsQuitRequested() const override { return false; }
};

std::string MakeWorkDir() {
    std::string pattern = (fs::temp_directory_path() / "soulspire-fuzz-XXXXXX").string();
    // mkdtemp rewrites the six X's in the string's own buffer, so the pattern returned below is
    // the name of the folder just created.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    return pattern;
}

// Links every asset folder but scenes/, which gets links to each scene file and a list that
// also names the harness's own scene.
std::string LinkAssets(const std::string& work) {
    const fs::path from = SOULSPIRE_BUILD_ASSETS;
    const fs::path to = fs::path(work) / "assets";
    fs::create_directories(to / "scenes");
    for (const auto& entry : fs::directory_iterator(from)) {
        // A link to the whole scenes folder would send the files written below into the built
        // assets.
        if (entry.path().filename() != "scenes")
            fs::create_symlink(entry.path(), to / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(from / "scenes")) {
        // The list is written anew below under this name; through a link, that write would
        // overwrite the built one.
        if (entry.path().filename() != "scenes.json")
            fs::create_symlink(entry.path(), to / "scenes" / entry.path().filename());
    }
    nlohmann::json list;
    std::ifstream(from / "scenes" / "scenes.json") >> list;
    list["scenes"].push_back(
        {{"number", FuzzGame::FUZZ_SCENE}, {"name", "Fuzz"}, {"file", "fuzz.json"}});
    std::ofstream(to / "scenes" / "scenes.json") << list.dump(1);
    // Gives scene 99 a readable, empty file until a harness writes its own.
    std::ofstream(to / "scenes" / "fuzz.json") << R"({"entities": []})";
    return to.string();
}

}  // namespace

FuzzGame& FuzzGame::Get() {
    // Never destroyed: at exit the engine would outlive the statics its teardown reads.
    static FuzzGame* game = new FuzzGame();
    return *game;
}

// workDir_ is declared before assetsDir_, so it already holds the folder when LinkAssets reads it.
FuzzGame::FuzzGame() : workDir_(MakeWorkDir()), assetsDir_(LinkAssets(workDir_)) {
    // The scratch folder goes with the process; the game itself is left to the system.
    static const std::string made = workDir_;
    // An atexit handler cannot capture, hence the static copy of the path. The error_code overload
    // reports a failed removal through ec instead of throwing during exit.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(made, ec);
    });
    std::string error;
    platform::Engine::Services services;
    services.renderer = platform::MakeNullRenderer(assetsDir_);
    services.audio = platform::MakeNullAudioDevice();
    if (!services.audio->LoadClips(assetsDir_ + "/audio", error)) throw std::runtime_error(error);
    services.prefs = platform::Preferences::Open(workDir_ + "/data", error);
    if (!services.prefs) throw std::runtime_error(error);
    services.os = std::make_unique<SilentOs>();
    services.ads = std::make_unique<platform::NeverReadyAdProvider>();
    services.clock = std::make_unique<platform::FixedClock>(platform::CalendarDate{2026, 100});
    services.physics = platform::MakePhysicsSystem();
    engine_ = std::make_unique<platform::Engine>(std::move(services), assetsDir_);
    engine_->SetInputOverride(true);
    // Both registrations come before the first scene load, since scene files name component types.
    platform::RegisterEngineComponents();
    RegisterGameComponents();
    if (!engine_->Scenes().LoadList(error)) throw std::runtime_error(error);
    LoadMenu();
}

void FuzzGame::LoadMenu() {
    std::string error;
    if (!engine_->Scenes().LoadNow(0, error)) FuzzFault("the main menu does not load: " + error);
    Run(1);
}

// The step is fixed, so 60 frames are one second of game time however fast the machine runs.
void FuzzGame::Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
}

// abort skips atexit handlers, so the scratch folder remains after a fault.
void FuzzFault(const std::string& what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what.c_str());
    std::abort();
}

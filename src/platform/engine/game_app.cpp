/*
 * Turns the command-line options into a running game and an exit code. Run either checks a level
 * file on a reduced engine, or has MakeEngine build the services, loads the scene and plays a
 * first frame. From there control passes to the automation console, a verified replay, the
 * headless loop or the window loop. They share engine_, which has to exist before any of them
 * starts and which the destructor takes down. A replay that cannot start gives exit code 2, other
 * failures give 1.
 */
#include "platform/engine/game_app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/ads/ad_provider.h"
#include "platform/audio/audio_device.h"
#include "platform/colliders/collider_system.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/log/log.h"
#include "platform/os/clock.h"
#include "platform/os/operating_system.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/render/renderer.h"
#include "platform/render/view_mapping.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/time/game_time.h"

namespace platform {

namespace {
constexpr float HEADLESS_FRAME = 1.0f / 60.0f;
}

GameApp::GameApp(AppOptions options) : options_(std::move(options)), assetsDir_(FindAssetsDir()) {
    // Headless is forced here because MakeEngine reads it to choose the window size and the audio
    // device.
    if (options_.automation || !options_.checkLevel.empty()) options_.headless = true;
}

GameApp::~GameApp() {
    // Shutdown runs while the engine still exists, so OnApplicationQuit hooks can reach it through
    // GetEngine(). engine_ is null when MakeEngine failed or Run was not called.
    if (engine_) engine_->Shutdown();
    engine_.reset();
    // The directory goes after the engine, which owned the Preferences opened on it. The
    // error_code form keeps a failed removal from throwing out of the destructor.
    if (!scratchDataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratchDataDir_, ec);
    }
}

// Fills a local Services and hands it to the Engine near the end. When the renderer, the clips or
// the store fail, the message is logged and false returned with engine_ still null; the services
// made so far are freed with the local.
bool GameApp::MakeEngine() {
    std::string error;
    Engine::Services services;
    WindowOptions window{options_.windowWidth, options_.windowHeight, options_.fullscreen,
                         options_.headless};
    // Without --window a headless run takes the full canvas size instead of the 1280x720 default;
    // with --window 800x600 it keeps 800x600.
    if (options_.headless && !options_.windowGiven) {
        window.width = static_cast<int>(CANVAS_WIDTH);
        window.height = static_cast<int>(CANVAS_HEIGHT);
    }
    services.renderer = MakeSdlRenderer(window, assetsDir_, error);
    if (!services.renderer) {
        LogError("%s", error.c_str());
        return false;
    }
    if (options_.headless) {
        services.audio = MakeNullAudioDevice();
    } else {
        services.audio = MakeSdlAudioDevice(error);
    }
    if (!services.audio->LoadClips(assetsDir_ + "/audio", error)) {
        LogError("%s", error.c_str());
        return false;
    }
    std::string dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    if (!options_.replay.empty()) {
        // A replay plays on a store of its own, so its summary never touches the player's progress.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        // Stored in the member before the store is opened, so the destructor removes the directory
        // even if opening fails. It also takes precedence over --data-dir.
        scratchDataDir_ =
            (std::filesystem::temp_directory_path() / ("soulspire-replay-" + std::to_string(stamp)))
                .string();
        dataDir = scratchDataDir_;
    }
    services.prefs = Preferences::Open(dataDir, error);
    if (!services.prefs) {
        LogError("%s", error.c_str());
        return false;
    }
    // Moving services into the engine below moves the unique_ptr, not the Preferences object, so
    // the object attached here stays at the same address.
    AttachStore(*services.prefs);
    services.os = MakeDeviceOperatingSystem();
    services.ads = std::make_unique<NeverReadyAdProvider>();
    services.clock = std::make_unique<SystemClock>();
    services.physics = MakePhysicsSystem();
    engine_ = std::make_unique<Engine>(std::move(services), assetsDir_);
    RegisterEngineComponents();
    // Seeded before Run loads a scene, so random draws made during loading already follow --seed.
    GameRandom().Seed(options_.seed);
    return true;
}

int GameApp::Run(const ConsoleHooks& hooks) {
    if (!options_.checkLevel.empty()) return CheckLevel();
    if (!MakeEngine()) return 1;
    std::string error;
    if (!engine_->Scenes().LoadList(error)) {
        LogError("%s", error.c_str());
        return 1;
    }
    // A scene that fails to load has already said why, once.
    if (!engine_->Scenes().LoadNow(options_.scene, error)) return 1;
    // Set before the first frame, so under automation not even that frame polls the device.
    engine_->SetInputOverride(options_.automation);
    // This is frame 1 of the run, and RunHeadless counts it.
    engine_->Frame(HEADLESS_FRAME);
    // Automation is handled first, so a --replay given along with it is not started.
    if (options_.automation) {
        AutomationConsole console(*engine_, hooks);
        console.Run(std::cin, std::cout);
        return SaveScreenshot() ? 0 : 1;
    }
    if (!options_.replay.empty()) {
        if (const int refused = StartReplay(); refused != 0) return refused;
        // A verified replay returns its own exit code and skips the screenshot below.
        if (options_.verify) return RunVerify();
    }
    if (hooks.snapshot) ExposeSnapshot([snapshot = hooks.snapshot] { return snapshot().dump(); });
    const int code = options_.headless ? RunHeadless() : RunWindow();
    // The picture is attempted even after a failed run, and failing to save it gives 1 whatever
    // the run returned.
    if (!SaveScreenshot()) return 1;
    return code;
}

// Returns 0 when the frames run out or a quit is requested, 1 when a scene load reports an error.
// Counting starts at 1 because Run has already played a frame: --frames 5 plays n = 1 to 4 here,
// five in all, while 0 and 1 add none.
int GameApp::RunHeadless() {
    // Without --frames a headless game runs until something asks it to quit.
    for (long long n = 1; options_.frames < 0 || n < options_.frames; ++n) {
        if (engine_->Os().IsQuitRequested()) break;
        engine_->Frame(HEADLESS_FRAME);
        if (!engine_->Scenes().LastError().empty()) return 1;
    }
    return 0;
}

// Gives 2 when no start hook was set or the hook refuses the record; Run returns that as the exit
// code.
int GameApp::StartReplay() {
    std::string error;
    if (!replay_.start || !replay_.start(options_.replay, options_.verify, error)) {
        LogError("%s", replay_.start ? error.c_str() : "replays are not available");
        return 2;
    }
    return 0;
}

// Needs the done and report hooks set as well as start. One Frame call can replay many frames, so
// the 100 limits the calls, not the length of the record; when the limit is reached the report is
// made all the same.
int GameApp::RunVerify() {
    // The first frame loads the level and catches up on the whole record.
    for (int n = 0; n < 100 && !replay_.done(); ++n) engine_->Frame(HEADLESS_FRAME);
    // Starts false, so a report that does not set it counts as a mismatch.
    bool matches = false;
    std::printf("%s\n", replay_.report(matches).c_str());
    std::fflush(stdout);
    return matches ? 0 : 1;
}

int GameApp::RunWindow() {
    FramePacer pacer;
    // The lambda holds its own copy of the pacer and is mutable, so the pacer's state carries over
    // from call to call. A quit noticed during a frame takes effect at the next call, before
    // another frame is played.
    RunMainLoop(
        [this, pacer](float seconds) mutable {
            if (engine_->Input().quitRequested || engine_->Os().IsQuitRequested()) return false;
            engine_->Frame(pacer.Next(seconds));
            if (engine_->Scenes().LastError().empty()) return true;
            windowExitCode_ = 1;
            return false;
        },
        options_.frames);
    return windowExitCode_;
}

// Also true when no screenshot was asked for, so false means a real failure. LastDrawList gathers
// the picture if the last frame went undrawn.
bool GameApp::SaveScreenshot() {
    if (options_.screenshot.empty() || !engine_) return true;
    std::string error;
    const Vec2 size = engine_->GetRenderer().ViewSize();
    if (!engine_->GetRenderer().SaveScreenshot(engine_->LastDrawList(), options_.screenshot,
                                               static_cast<int>(size.x), static_cast<int>(size.y),
                                               error)) {
        LogError("%s", error.c_str());
        return false;
    }
    return true;
}

// The engine made here has no preferences, operating system, ads or clock, so a level check must
// not call Prefs(), Os(), Ads() or Calendar(), which dereference those pointers.
int GameApp::CheckLevel() {
    std::string error;
    Engine::Services services;
    services.renderer = MakeNullRenderer(assetsDir_);
    services.audio = MakeNullAudioDevice();
    if (!services.audio->LoadClips(assetsDir_ + "/audio", error)) {
        LogError("%s", error.c_str());
        return 1;
    }
    services.physics = MakePhysicsSystem();
    engine_ = std::make_unique<Engine>(std::move(services), assetsDir_);
    RegisterEngineComponents();
    // A check set by the game replaces the plain load check; an empty list of problems passes.
    if (levelCheck_) {
        const std::vector<std::string> problems = levelCheck_(options_.checkLevel);
        for (const std::string& problem : problems) LogNote("%s", problem.c_str());
        if (!problems.empty()) return 1;
    } else if (!SceneManager::CheckFile(options_.checkLevel, engine_->Templates(), error)) {
        LogNote("%s", error.c_str());
        return 1;
    }
    std::printf("%s: ok\n", options_.checkLevel.c_str());
    return 0;
}

}  // namespace platform

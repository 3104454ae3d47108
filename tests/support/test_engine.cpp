#include "support/test_engine.h"

#include <filesystem>
#include <stdexcept>

#include "game/game_components.h"
#include "platform/colliders/collider_system.h"
#include "platform/engine/engine_components.h"
#include "platform/scene/scene_manager.h"
#include "support/console_session.h"

TestEngine::TestEngine(const std::string& assetsDir, const std::string& dataDir)
    : dataDir_(dataDir.empty() ? MakeTempDir("engine") : dataDir) {
    std::string error;
    platform::Engine::Services services;
    services.renderer = platform::MakeNullRenderer(assetsDir);
    services.audio = platform::MakeNullAudioDevice();
    // Clip names in scene data are checked at load, so the device must know the game's clips.
    if (std::filesystem::is_directory(assetsDir + "/audio") &&
        !services.audio->LoadClips(assetsDir + "/audio", error)) {
        // Thrown only when the audio folder exists but its clips fail to load; an assets directory
        // without that folder is accepted.
        throw std::runtime_error(error);
    }
    services.prefs = platform::Preferences::Open(dataDir_, error);
    if (!services.prefs) throw std::runtime_error(error);
    services.os = platform::MakeDesktopOperatingSystem("true");
    services.ads = std::make_unique<platform::NeverReadyAdProvider>();
    services.clock = std::make_unique<platform::FixedClock>(platform::CalendarDate{2026, 357});
    services.physics = platform::MakePhysicsSystem();
    engine_ = std::make_unique<platform::Engine>(std::move(services), assetsDir);
    platform::RegisterEngineComponents();
    RegisterGameComponents();
}

TestEngine::~TestEngine() {
    if (engine_) engine_->Shutdown();
}

void TestEngine::Run(int frames) {
    // The step ignores real time, so 90 frames pass 1.5 s to the engine however fast the machine
    // is.
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
}

void TestEngine::LoadScene(int number) {
    std::string error;
    if (!engine_->Scenes().LoadList(error) || !engine_->Scenes().LoadNow(number, error)) {
        throw std::runtime_error(error);
    }
}

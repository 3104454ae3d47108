#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/game_controller.h"
#include "game/game_components.h"
#include "platform/colliders/collider_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/scene/scene_manager.h"
#include "support/console_session.h"
#include "ui/button_manager.h"

namespace screens_test {

// Remembers what the game asked of the operating system instead of doing it.
class RecordingOs final : public platform::OperatingSystem {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return canOpen;
    }
    bool Share(const std::string& subject, const std::string& body) override {
        shared.emplace_back(subject, body);
        return canOpen;
    }
    void RequestQuit() override { quit = true; }
    bool IsQuitRequested() const override { return quit; }

    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::string>> shared;
    bool quit = false;
    bool canOpen = true;  // false: no browser or mail program to hand anything to
};

// Advertisements that the test makes ready, counting the ones shown.
class CountingAds final : public platform::AdProvider {
public:
    bool IsReady() const override { return ready; }
    void Show() override { ++shown; }
    bool ready = false;
    int shown = 0;
};

// The game in this process over the built assets: no drawing or sound, the preferences store
// in a fresh directory (or the one given), a date the test sets, and the main menu loaded.
class ScreenGame {
public:
    static constexpr platform::CalendarDate FIRST_DAY{2026, 100};

    explicit ScreenGame(const std::string& dataDir = "",
                        const std::string& assetsDir = SOULSPIRE_BUILD_ASSETS)
        : dataDir_(dataDir.empty() ? MakeTempDir("screens") : dataDir) {
        std::string error;
        platform::Engine::Services services;
        services.renderer = platform::MakeNullRenderer(assetsDir);
        services.audio = platform::MakeNullAudioDevice();
        services.prefs = platform::Preferences::Open(dataDir_, error);
        if (!services.prefs) throw std::runtime_error(error);
        auto os = std::make_unique<RecordingOs>();
        os_ = os.get();
        services.os = std::move(os);
        auto ads = std::make_unique<CountingAds>();
        ads_ = ads.get();
        services.ads = std::move(ads);
        auto clock = std::make_unique<platform::FixedClock>(FIRST_DAY);
        clock_ = clock.get();
        services.clock = std::move(clock);
        services.physics = platform::MakePhysicsSystem();
        engine_ = std::make_unique<platform::Engine>(std::move(services), assetsDir);
        // Test data without sounds has no audio folder.
        const std::string audio = assetsDir + "/audio";
        if (std::filesystem::is_directory(audio) && !engine_->Audio().LoadClips(audio, error)) {
            throw std::runtime_error(error);
        }
        engine_->SetInputOverride(true);
        platform::RegisterEngineComponents();
        RegisterGameComponents();
    }
    ~ScreenGame() { engine_->Shutdown(); }

    // Loads the main menu at once, as the game starts, and runs its first frame.
    void Start() {
        Load(0);
        Run(1);
    }
    // Replaces the scene at once (no fade), as a finished scene load does.
    void Load(int scene) {
        std::string error;
        if (!engine_->Scenes().LoadList(error) || !engine_->Scenes().LoadNow(scene, error)) {
            throw std::runtime_error(error);
        }
    }
    // Enters the level map as its button does, without waiting for the fades.
    void EnterMap() {
        Controller().gameState = GameStates::LevelMap;
        Hud().LoadingLevel = true;
        Load(1);
        Run(10);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
    }
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    platform::Engine& Engine() { return *engine_; }
    platform::Preferences& Prefs() { return engine_->Prefs(); }
    GameController& Controller() {
        if (GameController::instance == nullptr) throw std::runtime_error("no game controller");
        return *GameController::instance;
    }
    ButtonManager& Hud() {
        ButtonManager* hud = Controller().buttonManager.Get();
        if (hud == nullptr) throw std::runtime_error("no HUD");
        return *hud;
    }
    platform::Entity* Find(const std::string& path) { return engine_->GetWorld().FindPath(path); }
    template <class T>
    T* FindComponent() {
        for (platform::Component* c : engine_->GetWorld().AllComponents()) {
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && t->IsActiveAndEnabled()) return t;
        }
        return nullptr;
    }
    // The first active component of the type; the test stops when there is none.
    template <class T>
    T& The() {
        if (T* t = FindComponent<T>()) return *t;
        throw std::runtime_error("no active component of the asked type");
    }
    void SetToday(platform::CalendarDate date) { clock_->Set(date); }
    RecordingOs& Os() { return *os_; }
    CountingAds& Ads() { return *ads_; }
    const std::string& DataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    RecordingOs* os_ = nullptr;
    CountingAds* ads_ = nullptr;
    platform::FixedClock* clock_ = nullptr;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace screens_test

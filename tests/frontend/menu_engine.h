#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_components.h"
#include "core/game_controller.h"
#include "platform/ads/ad_provider.h"
#include "platform/audio/audio_device.h"
#include "platform/colliders/collider_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/os/clock.h"
#include "platform/os/operating_system.h"
#include "platform/prefs/preferences.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "support/console_session.h"

namespace frontend {

// The game's engine over the built assets, without a window or sound: the renderer draws
// nothing but knows every sprite name, so scene loads check their pictures as the game does.
// The main menu (scene 0) is loaded and has run its first frame.
class MenuTest : public testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        RegisterGameComponents();
        const std::string assets = SOULSPIRE_BUILD_ASSETS;
        platform::Engine::Services services;
        services.renderer = platform::MakeNullRenderer(assets);
        services.audio = platform::MakeNullAudioDevice();
        std::string error;
        ASSERT_TRUE(services.audio->LoadClips(assets + "/audio", error)) << error;
        services.prefs = platform::Preferences::Open(MakeTempDir("frontend"), error);
        ASSERT_TRUE(services.prefs) << error;
        services.os = platform::MakeDesktopOperatingSystem("true");
        services.ads = std::make_unique<platform::NeverReadyAdProvider>();
        services.clock = std::make_unique<platform::SystemClock>();
        services.physics = platform::MakePhysicsSystem();
        engine_ = std::make_unique<platform::Engine>(std::move(services), assets);
        platform::RegisterEngineComponents();
        engine_->SetInputOverride(true);
        ASSERT_TRUE(engine_->Scenes().LoadList(error)) << error;
        ASSERT_TRUE(engine_->Scenes().LoadNow(0, error)) << error;
        Frame();
    }
    void TearDown() override {
        if (engine_) engine_->Shutdown();
        engine_.reset();
    }

    void Frame() { engine_->Frame(FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // An entity by its path from a root, active or not; nullptr when there is none.
    platform::Entity* Find(const std::string& path) const {
        return engine_->GetWorld().FindPath(path);
    }

    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace frontend

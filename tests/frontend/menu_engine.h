#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "support/test_engine.h"

namespace frontend {

// The game's engine over the built assets, without a window or sound: the renderer draws
// nothing but knows every sprite name, so scene loads check their pictures as the game does.
// The main menu (scene 0) is loaded and has run its first frame.
class MenuTest : public testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        const std::string assets = SOULSPIRE_BUILD_ASSETS;
        game_ = std::make_unique<TestEngine>(assets);
        engine_ = &game_->Get();
        std::string error;
        ASSERT_TRUE(engine_->Audio().LoadClips(assets + "/audio", error)) << error;
        engine_->SetInputOverride(true);
        BeforeTheMenuLoads();
        game_->LoadScene(0);
        Frame();
    }
    void TearDown() override { game_.reset(); }
    // Stored settings a test wants the game to find when it starts.
    virtual void BeforeTheMenuLoads() {}

    void Frame() { engine_->Frame(FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // An entity by its path from a root, active or not; nullptr when there is none.
    platform::Entity* Find(const std::string& path) const {
        return engine_->GetWorld().FindPath(path);
    }

    std::unique_ptr<TestEngine> game_;
    platform::Engine* engine_ = nullptr;
};

}  // namespace frontend

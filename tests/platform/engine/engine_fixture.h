/*
 * Gives the engine tests a common fixture that builds a real Engine on a data directory and steps
 * it by hand. Tests create entities with Make and advance game time with Frames, which passes the
 * same fixed step for each frame. Frame counts therefore translate into seconds: 60 frames are one
 * second at time scale 1.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_provider.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/engine.h"
#include "platform/entity/world.h"
#include "platform/os/clock.h"
#include "platform/os/operating_system.h"
#include "platform/prefs/preferences.h"
#include "platform/render/renderer.h"
#include "platform/time/game_time.h"
#include "test_components.h"

namespace platform::enginetest {

// A fresh engine per test over the tiny scenes and templates beside this file, with the test
// components registered and the shared event log emptied.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    EngineTest() {
        RegisterTestComponents();
        Log().clear();
        Keeper::instance = nullptr;
        engine = std::make_unique<Engine>(Engine::Services{}, DataDir());
    }
    ~EngineTest() override {
        engine.reset();
        // The pointer is static and outlives the engine, so it is cleared last and cannot lead
        // into a freed world.
        Keeper::instance = nullptr;
    }

    static std::string DataDir() {
        // __FILE__ is this header's path, so the directory is the same whichever test includes it.
        return (std::filesystem::path(__FILE__).parent_path() / "data").string();
    }

    World& TheWorld() { return engine->GetWorld(); }
    Entity& Make(const std::string& name, Entity* parent = nullptr) {
        return TheWorld().CreateEntity(name, parent);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame(FRAME);
    }
    long long FrameNumber() const { return Time().frameCount; }

    std::unique_ptr<Engine> engine;
};

}  // namespace platform::enginetest

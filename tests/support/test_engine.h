#pragma once

#include <memory>
#include <string>

#include "platform/engine/engine.h"

// A real engine for in-process tests: null drawing and sound, the preferences store in a fresh
// temporary directory (or the one given), physics, and every component type registered.
class TestEngine {
public:
    explicit TestEngine(const std::string& assetsDir, const std::string& dataDir = "");
    ~TestEngine();

    platform::Engine& Get() { return *engine_; }
    platform::World& World() { return engine_->GetWorld(); }
    const std::string& DataDir() const { return dataDir_; }

    // Runs frames of 1/60 s.
    void Run(int frames);
    // Loads a scene file of the assets dir's scenes/ at once (no fade), as the first scene loads.
    void LoadScene(int number);

private:
    std::string dataDir_;
    std::unique_ptr<platform::Engine> engine_;
};

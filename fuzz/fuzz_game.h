#pragma once

#include <memory>
#include <string>

#include "platform/engine/engine.h"

// The game in the fuzzing process, made once: null drawing and sound, the preferences store in
// a fresh temporary directory, an operating system that opens and shares nothing, and every
// component type registered. Its assets folder is a copy of links to the built assets, so a
// harness may add files of its own (a scene, a template) without touching the real ones.
class FuzzGame {
public:
    static FuzzGame& Get();

    platform::Engine& Engine() { return *engine_; }
    const std::string& AssetsDir() const { return assetsDir_; }
    // A scratch folder of this process.
    const std::string& WorkDir() const { return workDir_; }
    // Scene 0 loaded at once, as the game starts.
    void LoadMenu();
    void Run(int frames);

    // The scene number a harness may write its own scene file under, and that file's path.
    static constexpr int FUZZ_SCENE = 99;
    std::string FuzzSceneFile() const { return assetsDir_ + "/scenes/fuzz.json"; }

private:
    FuzzGame();
    std::string workDir_;
    std::string assetsDir_;
    std::unique_ptr<platform::Engine> engine_;
};

// Stops the process with a message, so the fuzzer keeps the input: a broken promise of the game.
[[noreturn]] void FuzzFault(const std::string& what);

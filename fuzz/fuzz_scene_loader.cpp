// Scene and template files as the game loads them: a bad file is refused with its name and the
// scene on screen stays; a good one loads and runs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_game.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

namespace {

namespace fs = std::filesystem;

// A scene load takes a few frames; one that is not done after ten seconds never will be.
constexpr int LOAD_FRAMES = 600;
constexpr int RUN_FRAMES = 10;

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void LoadAsScene(FuzzGame& game, const std::uint8_t* data, std::size_t size) {
    Write(game.FuzzSceneFile(), data, size);
    platform::SceneManager& scenes = game.Engine().Scenes();
    // A load the last scene asked for goes first (loads queue), so that the scene on screen is
    // the one a refusal must keep.
    for (int i = 0; i < LOAD_FRAMES && scenes.IsLoading(); ++i) game.Run(1);
    if (scenes.IsLoading()) FuzzFault("a scene load that never ends");
    const int before = scenes.CurrentScene();
    platform::SceneLoad* load = scenes.LoadAsync(FuzzGame::FUZZ_SCENE);
    if (load == nullptr) FuzzFault("the fuzz scene is not listed");
    for (int i = 0; i < LOAD_FRAMES && !load->IsDone(); ++i) game.Run(1);
    if (!load->IsDone()) FuzzFault("a scene load that never ends");
    if (load->Failed()) {
        if (scenes.CurrentScene() != before)
            FuzzFault("a refused scene replaced the one on screen");
        if (load->Error().find("fuzz.json") == std::string::npos)
            FuzzFault("a refusal that does not name the file: " + load->Error());
        return;
    }
    // The loaded scene runs a little and stays until the next input's load replaces it.
    game.Run(RUN_FRAMES);
}

// A template folder of links to the shipped ones beside the harness's own template.
std::string TemplatesDir(FuzzGame& game) {
    const std::string dir = game.WorkDir() + "/templates";
    if (!fs::exists(dir)) {
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(game.AssetsDir() + "/templates/"))
            fs::create_symlink(entry.path(), fs::path(dir) / entry.path().filename());
    }
    return dir;
}

void LoadAsTemplate(FuzzGame& game, const std::uint8_t* data, std::size_t size) {
    const std::string dir = TemplatesDir(game);
    Write(dir + "/fuzz_probe.json", data, size);
    platform::TemplateLibrary library(dir);
    std::string error;
    platform::Entity* made = library.Instantiate("fuzz_probe", nullptr, error);
    if (made == nullptr) {
        if (error.empty()) FuzzFault("a refused template without a message");
        return;
    }
    // A template may end its own life (an effect that hides and destroys itself).
    const platform::EntityRef ref = made->Ref();
    game.Run(2);
    if (platform::Entity* still = ref.Get()) still->Destroy();
    game.Run(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame& game = FuzzGame::Get();
    LoadAsScene(game, data, size);
    LoadAsTemplate(game, data, size);
    return 0;
}

// What a drag costs per frame on the path-finding level (level 2, scene 8): the validity test
// under the finger (the colliders under the pointer, the road test of the spot, the tower
// limit), and the whole drag step that also moves the tower and tints its range circle.
//
//   placement_bench [--assets DIR] [benchmark options]
// DIR defaults to the assets beside the program (../assets from bench/).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "game/game_components.h"
#include "placement/dragging_tower.h"
#include "platform/ads/ad_provider.h"
#include "platform/colliders/collider_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/entity/entity.h"
#include "platform/os/clock.h"
#include "platform/os/operating_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/camera.h"
#include "waves/wave_manager.h"

namespace {

constexpr int MAZE_LEVEL = 8;
// A spot in the middle of the maze field, free and leaving the road open, and the last free
// spot of the column x = -5 below four blocks, whose occupation would cut the road.
const platform::Vec2 OPEN_SPOT{0.0f, 0.0f};
const platform::Vec2 COLUMN_SPOT{-5.0f, -2.0f};
const platform::Vec2 COLUMN[] = {{-5.0f, -1.0f}, {-5.0f, 0.0f}, {-5.0f, 1.0f}, {-5.0f, 2.0f}};

struct Game {
    std::unique_ptr<platform::Engine> engine;
    DraggingTower* normal = nullptr;
    DraggingTower* block = nullptr;
};
Game game;

void Frames(int n) {
    for (int i = 0; i < n; ++i) game.engine->Frame(1.0f / 60.0f);
}

platform::PointerEvent EventAt(platform::Vec2 world) {
    return {world, platform::Camera::Main()->WorldToScreen(world)};
}

DraggingTower* ButtonOf(TowerTypes kind) {
    for (platform::Component* c : game.engine->GetWorld().AllComponents()) {
        auto* button = dynamic_cast<DraggingTower*>(c);
        if (button != nullptr && button->IsActiveAndEnabled() && button->towerTypes == kind)
            return button;
    }
    return nullptr;
}

void DragOnto(DraggingTower& button, platform::Vec2 spot) {
    button.OnPointerDown(EventAt(button.GetEntity().Position().Xy()));
    button.OnPointerDrag(EventAt(spot));
    button.OnPointerUp(EventAt(spot));
    Frames(2);
}

bool StartLevel(const std::string& assets) {
    std::string error;
    platform::Engine::Services services;
    services.renderer = platform::MakeNullRenderer(assets);
    services.audio = platform::MakeNullAudioDevice();
    const std::string data = (std::filesystem::temp_directory_path() / "placement_bench").string();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    services.prefs = platform::Preferences::Open(data, error);
    services.os = platform::MakeDesktopOperatingSystem("true");
    services.ads = std::make_unique<platform::NeverReadyAdProvider>();
    services.clock = std::make_unique<platform::FixedClock>(platform::CalendarDate{2026, 357});
    services.physics = platform::MakePhysicsSystem();
    if (!services.prefs || !services.audio->LoadClips(assets + "/audio", error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    game.engine = std::make_unique<platform::Engine>(std::move(services), assets);
    platform::RegisterEngineComponents();
    RegisterGameComponents();
    platform::SceneManager& scenes = game.engine->Scenes();
    if (!scenes.LoadList(error) || !scenes.LoadNow(0, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    Frames(1);
    if (!scenes.LoadNow(MAZE_LEVEL, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    Frames(75);
    WaveManager* waves = GameController::instance->waveManager.Get();
    game.normal = ButtonOf(TowerTypes::Normal);
    game.block = ButtonOf(TowerTypes::Block);
    if (waves == nullptr || !waves->AStarMap || game.normal == nullptr || game.block == nullptr) {
        std::fprintf(stderr, "error: scene %d is not the path-finding level with a build bar\n",
                     MAZE_LEVEL);
        return false;
    }
    // No enemy walks and nothing changes the field while the drag is measured.
    GameController::instance->Pause();
    for (platform::Vec2 spot : COLUMN) DragOnto(*game.block, spot);
    return true;
}

void ValidityTest(benchmark::State& state, platform::Vec2 spot) {
    platform::Entity* found = nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.normal->TestSpotAt(spot, found));
    }
}

void DragStep(benchmark::State& state, platform::Vec2 spot) {
    DraggingTower& button = *game.normal;
    button.OnPointerDown(EventAt(button.GetEntity().Position().Xy()));
    const platform::PointerEvent at = EventAt(spot);
    for (auto _ : state) button.OnPointerDrag(at);
    // Released over the button itself: the tower goes back to its pool.
    button.OnPointerUp(EventAt(button.GetEntity().Position().Xy()));
}

}  // namespace

BENCHMARK_CAPTURE(ValidityTest, open_spot, OPEN_SPOT);
BENCHMARK_CAPTURE(ValidityTest, column_spot, COLUMN_SPOT);
BENCHMARK_CAPTURE(DragStep, open_spot, OPEN_SPOT);
BENCHMARK_CAPTURE(DragStep, column_spot, COLUMN_SPOT);

int main(int argc, char** argv) {
    std::string assets = (std::filesystem::path(argv[0]).parent_path() / ".." / "assets").string();
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (!StartLevel(assets)) return 1;
    // What the measured tests answer, so the figures are known to cover both outcomes.
    platform::Entity* spot = nullptr;
    const char* names[] = {"nothing under", "no spot", "refused", "valid"};
    std::printf("open spot: %s; column spot: %s\n",
                names[static_cast<int>(game.normal->TestSpotAt(OPEN_SPOT, spot))],
                names[static_cast<int>(game.normal->TestSpotAt(COLUMN_SPOT, spot))]);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    game.engine->Shutdown();
    return 0;
}

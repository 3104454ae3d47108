// 500 enemies of mixed kinds walking a long road with their health bars, hit now and then and
// slowed, weakened and stunned in turn, among 60 tower-sized range triggers: the cost of one
// steady frame (game logic, animation, physics and trigger reports; nothing is drawn) and the
// heap allocations it makes, with and without building the draw list, and its cost per enemy.
// Usage: enemies_bench [--enemies N] [assets dir]   (500 enemies unless told)
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "enemies/enemy.h"
#include "frame_figures.h"
#include "game/game_components.h"
#include "platform/colliders/collider_system.h"
#include "platform/colliders/colliders.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/prefs/preferences.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "waves/wave_manager.h"

namespace {

constexpr int DEFAULT_ENEMIES = 500;
constexpr int TOWERS = 60;
constexpr int WARM_UP_FRAMES = 1200;
constexpr int FRAMES = 3000;
constexpr int DRAWN_WARM_UP_FRAMES = 60;
constexpr float FRAME = 1.0f / 60.0f;

// Kinds whose hits start no routine (the ghost and the gluton dragon start one per hit).
constexpr std::array<EnemyTypes, 8> KINDS{
    EnemyTypes::Runner, EnemyTypes::DarkWarrior, EnemyTypes::Butcher,    EnemyTypes::UndeadWorm,
    EnemyTypes::Shadow, EnemyTypes::Wyvern,      EnemyTypes::Darkwizard, EnemyTypes::Hellguarder};

// A serpentine road over the field, long enough that nobody reaches its end during the run.
std::vector<platform::Vec3> LongRoad() {
    std::vector<platform::Vec3> road;
    for (int lap = 0; lap < 40; ++lap) {
        const float y = -4.0f + static_cast<float>(lap % 9);
        road.push_back({lap % 2 == 0 ? -8.0f : 8.0f, y, 0.0f});
        road.push_back({lap % 2 == 0 ? 8.0f : -8.0f, y, 0.0f});
    }
    return road;
}

void UseTemplates(ObjectPoolerManager& m) {
    const std::array<const char*, 15> names{"runner",       "dark_warrior",     "butcher",
                                            "ghost",        "hellguarder",      "darkwizard",
                                            "necromancer",  "undead_worm",      "shadow",
                                            "glutondragon", "wyvern",           "carrier",
                                            "tyrantdragon", "nightmareshipper", "immortaldevil"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        (m.*ObjectPoolerManager::BuildOrder()[i].pooledTemplate).name =
            std::string("enemies/") + names[i];
    }
    m.heathBarTemplate.name = "enemies/health_bar";
}

ObjectPooler& PoolOf(ObjectPoolerManager& m, EnemyTypes kind) {
    return *(m.*ObjectPoolerManager::BuildOrder()[static_cast<std::size_t>(kind)].pool).Get();
}

// Each frame two enemies are hit (none dies during the run) and ten get one of the three effects,
// in turn (most are still under the last one, so most calls meet the guard).
void Harass(std::vector<Enemy*>& enemies, long long frame) {
    const auto count = static_cast<long long>(enemies.size());
    for (int i = 0; i < 2; ++i)
        enemies[static_cast<std::size_t>((frame * 2 + i) % count)]->CaculateDamage(1);
    for (int i = 0; i < 10; ++i) {
        Enemy& e = *enemies[static_cast<std::size_t>((frame * 10 + i) % count)];
        switch ((frame + i) % 3) {
            case 0:
                e.SetSpeedMultiply(0.7f);
                break;
            case 1:
                e.SetArmor(e.Armor() - 4.0f);
                break;
            default:
                e.SetStunnedTime(0.5f);
                break;
        }
    }
}

frame_figures::Figures Measure(platform::Engine& engine, std::vector<Enemy*>& enemies,
                               long long& frame) {
    return frame_figures::Measure(FRAMES, [&] {
        Harass(enemies, frame);
        engine.Frame(FRAME);
        ++frame;
    });
}

void SetDrawing(platform::World& world, bool on) {
    for (platform::Component* c : world.AllComponents()) {
        if (dynamic_cast<platform::SpriteRenderer*>(c) != nullptr ||
            dynamic_cast<platform::Image*>(c) != nullptr) {
            c->SetEnabled(on);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    frame_figures::CrowdOptions options{DEFAULT_ENEMIES, SOULSPIRE_SOURCE_ASSETS};
    if (!frame_figures::ParseCrowdOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: enemies_bench [--enemies N] [assets dir]\n");
        return 2;
    }
    const std::string& assets = options.assets;
    const std::string data = "/tmp/soulspire-enemies-bench";
    std::string error;
    platform::Engine::Services services;
    services.renderer = platform::MakeNullRenderer(assets);
    services.physics = platform::MakePhysicsSystem();
    services.prefs = platform::Preferences::Open(data, error);
    if (!services.prefs) {
        std::fprintf(stderr, "enemies_bench: %s\n", error.c_str());
        return 1;
    }
    platform::Engine engine(std::move(services), assets);
    platform::RegisterEngineComponents();
    RegisterGameComponents();
    platform::World& world = engine.GetWorld();

    GameController* controller =
        world.CreateEntity("GameController").AddComponent<GameController>();
    platform::Entity& poolHolder = world.CreateEntity("ObjectPoolerManager");
    ObjectPoolerManager* pools = poolHolder.AddComponent<ObjectPoolerManager>();
    UseTemplates(*pools);
    world.CreateEntity("CanvasHealthBar", &poolHolder);
    platform::Entity& levelHolder = world.CreateEntity("Level");
    WaveManager* level = levelHolder.AddComponent<WaveManager>();
    level->SetEnabled(false);
    level->currentWave = 10;
    controller->waveManager = levelHolder.GetRef<WaveManager>();
    engine.Frame(FRAME);
    controller->gameState = GameStates::Playing;

    for (int i = 0; i < TOWERS; ++i) {
        platform::Entity& tower = world.CreateEntity("Tower");
        tower.Local().position = {-8.0f + static_cast<float>(i % 12) * 1.4f,
                                  -3.5f + static_cast<float>(i / 12) * 1.8f, 0.0f};
        auto* range = tower.AddComponent<platform::CircleCollider2D>();
        range->isTrigger = true;
        range->radius = 2.25f;
        range->Refresh();
    }
    const std::vector<platform::Vec3> road = LongRoad();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < options.enemies; ++i) {
        platform::Entity* e =
            PoolOf(*pools, KINDS[static_cast<std::size_t>(i) % KINDS.size()]).GetPooledObject();
        Enemy* enemy = EnemyOf(*e);
        enemy->SetWaypoints(road);
        e->SetActive(true);
        // Spread over the nine rows of the road, as a long wave strung out along a level's roads.
        const int lap = i % 9;
        const float along = static_cast<float>(i / 9) / static_cast<float>(options.enemies / 9 + 1);
        const platform::Vec3 from = road[static_cast<std::size_t>(2 * lap)];
        const platform::Vec3 to = road[static_cast<std::size_t>(2 * lap + 1)];
        enemy->SetCurrentWaypoint(2 * lap);
        e->SetPosition(from + (to - from) * along);
        enemies.push_back(enemy);
    }

    long long frame = 0;
    for (; frame < WARM_UP_FRAMES; ++frame) {
        Harass(enemies, frame);
        engine.Frame(FRAME);
    }
    // A few drawn frames first let the draw list grow to its size.
    engine.SetDrawEveryFrame(true);
    for (int i = 0; i < DRAWN_WARM_UP_FRAMES; ++i, ++frame) {
        Harass(enemies, frame);
        engine.Frame(FRAME);
    }
    const frame_figures::Figures drawn = Measure(engine, enemies, frame);
    engine.SetDrawEveryFrame(false);
    const frame_figures::Figures full = Measure(engine, enemies, frame);
    // The same frames with nothing to draw: the bars are still taken, moved and filled, and the
    // animators still run, but no sprite or image fills the draw list.
    SetDrawing(world, false);
    const frame_figures::Figures logic = Measure(engine, enemies, frame);
    int walking = 0;
    for (Enemy* e : enemies) walking += e->GetEntity().ActiveInHierarchy() ? 1 : 0;
    std::printf("enemies %d (still walking %d) towers %d frames %d\n", options.enemies, walking,
                TOWERS, FRAMES);
    frame_figures::Print("frame with its draw list", drawn, options.enemies);
    frame_figures::Print("headless frame", full, options.enemies);
    frame_figures::Print("logic and physics", logic, options.enemies);
    engine.Shutdown();
    return 0;
}

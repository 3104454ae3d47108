// 60 towers of every kind (some upgraded, some in soul auras, with the shop's tower upgrades
// bought) firing at 300 enemies that walk a long road through their ranges, with every arrow,
// magic ball and shell in flight and the hit, explosion and upgrade effects playing: the cost of
// one steady frame of game logic and physics, and the heap allocations it makes, with and without
// building the draw list, and its cost per enemy.
// Usage: towers_bench [--enemies N] [assets dir]   (300 enemies unless told)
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
#include "platform/audio/audio_device.h"
#include "platform/colliders/collider_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/prefs/preferences.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_emitter.h"
#include "platform/ui/sprite_renderer.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "towers/tower.h"
#include "waves/wave_manager.h"

namespace {

using M = ObjectPoolerManager;
using PoolField = platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*;

constexpr int DEFAULT_ENEMIES = 300;
constexpr int WARM_UP_FRAMES = 12000;
constexpr int FRAMES = 3000;
constexpr int DRAWN_WARM_UP_FRAMES = 60;
constexpr float FRAME = 1.0f / 60.0f;

// The shop's tower upgrades that draw no log line: faster basic, cannon and archer attacks,
// cannon damage, triple damage and mini stun, mage damage, piercing bolts and the mages' bond.
constexpr std::array<int, 9> SHOP{9, 12, 13, 14, 15, 16, 20, 22, 23};

struct TowerPlan {
    PoolField pool;
    int count;
    std::vector<int> path;  // upgrades bought after placing
};

// 60 towers: plain and upgraded of every firing kind, and soul towers among them.
const std::array<TowerPlan, 10> PLAN{{
    {&M::normalTowerPooler, 7, {}},
    {&M::normalTowerPooler, 7, {11, 110}},
    {&M::longRangeTowerPooler, 6, {2}},
    {&M::longRangeTowerPooler, 6, {2, 21, 210}},
    {&M::canonTowerPooler, 6, {2}},
    {&M::canonTowerPooler, 6, {2, 20, 200}},
    {&M::magicTowerPooler, 6, {2, 20, 200}},
    {&M::magicTowerPooler, 6, {2, 21, 210}},
    {&M::soulTowerPooler, 5, {2, 20}},
    {&M::soulTowerPooler, 5, {2, 21}},
}};

void UseTemplates(ObjectPoolerManager& m) {
    m.eRunnerTemplate.name = "enemies/runner";
    m.eDarkWarriorTemplate.name = "enemies/dark_warrior";
    m.eButcherTemplate.name = "enemies/butcher";
    m.heathBarTemplate.name = "enemies/health_bar";
    m.normalTowerTemplate.name = "towers/normal";
    m.canonTowerTemplate.name = "towers/canon";
    m.longRangeTowerTemplate.name = "towers/long_range";
    m.magicTowerTemplate.name = "towers/magic";
    m.soulTowerTemplate.name = "towers/soul";
    m.arrowTemplate.name = "projectiles/arrow";
    m.mortarTemplate.name = "projectiles/mortar";
    m.magicBallTemplate.name = "projectiles/magic_ball";
    m.bloodEffectTemplate.name = "effects/blood_effect";
    m.mortarExplodeTemplate.name = "effects/mortar_explode";
    m.soulUpgradeTemplate.name = "effects/soul_upgrade";
    m.longRangeUpgradeTemplate.name = "effects/long_range_upgrade";
    m.magicUpgradeTemplate.name = "effects/magic_upgrade";
    m.canonUpgradeTemplate.name = "effects/canon_upgrade";
}

// A serpentine road across the tower field, long enough that nobody reaches its end.
std::vector<platform::Vec3> LongRoad() {
    std::vector<platform::Vec3> road;
    for (int lap = 0; lap < 60; ++lap) {
        const float y = -4.2f + 0.7f * static_cast<float>(lap % 13);
        road.push_back({lap % 2 == 0 ? -8.5f : 8.5f, y, 0.0f});
        road.push_back({lap % 2 == 0 ? 8.5f : -8.5f, y, 0.0f});
    }
    return road;
}

ObjectPooler& PoolOf(ObjectPoolerManager& pools, PoolField pool) {
    ObjectPooler* pooler = (pools.*pool).Get();
    if (pooler == nullptr) std::abort();  // the manager builds every pool on its first frame
    return *pooler;
}

int ActiveIn(ObjectPoolerManager& pools, PoolField pool) {
    int count = 0;
    for (const platform::EntityRef& ref : PoolOf(pools, pool).Objects()) {
        const platform::Entity* e = ref.Get();
        count += e != nullptr && e->ActiveInHierarchy() ? 1 : 0;
    }
    return count;
}

void PlaceTowers(ObjectPoolerManager& pools) {
    int slot = 0;
    for (const TowerPlan& plan : PLAN) {
        for (int i = 0; i < plan.count; ++i, ++slot) {
            // A grid of 12 x 5 spots over the field, the kinds interleaved.
            const int column = (slot * 7) % 12;
            const int row = slot % 5;
            const platform::Vec3 at{-7.7f + 1.4f * static_cast<float>(column),
                                    -3.6f + 1.8f * static_cast<float>(row), 0.0f};
            platform::Entity* e = PoolOf(pools, plan.pool).GetPooledObject();
            e->SetPosition({at.x, at.y, at.y});
            e->SetActive(true);
            auto* tower = e->GetComponent<TowerDefend::Tower>();
            tower->Buy();
            for (int level : plan.path) tower->Upgrade(level);
        }
    }
}

std::vector<Enemy*> Spawn(ObjectPoolerManager& pools, int count) {
    const std::array<PoolField, 3> kinds{&M::eRunnerPooler, &M::eDarkWarriorPooler,
                                         &M::eButcherPooler};
    const std::vector<platform::Vec3> road = LongRoad();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < count; ++i) {
        platform::Entity* e =
            PoolOf(pools, kinds[static_cast<std::size_t>(i) % kinds.size()]).GetPooledObject();
        Enemy* enemy = EnemyOf(*e);
        enemy->SetWaypoints(road);
        e->SetActive(true);
        // Strung out over the thirteen rows, as a long wave spread along a level's roads.
        const int lap = i % 13;
        const float along = static_cast<float>(i / 13) / static_cast<float>(count / 13 + 1);
        const platform::Vec3 from = road[static_cast<std::size_t>(2 * lap)];
        const platform::Vec3 to = road[static_cast<std::size_t>(2 * lap + 1)];
        enemy->SetCurrentWaypoint(2 * lap);
        e->SetPosition(from + (to - from) * along);
        // Nobody dies during the run, so the field stays as full as it starts.
        enemy->health = enemy->maxHealth = 1.0e12f;
        enemies.push_back(enemy);
    }
    return enemies;
}

frame_figures::Figures Measure(platform::Engine& engine) {
    return frame_figures::Measure(FRAMES, [&] { engine.Frame(FRAME); });
}

void SetDrawing(platform::World& world, bool on) {
    for (platform::Component* c : world.AllComponents()) {
        if (dynamic_cast<platform::SpriteRenderer*>(c) != nullptr ||
            dynamic_cast<platform::Image*>(c) != nullptr ||
            dynamic_cast<platform::ParticleEmitter*>(c) != nullptr) {
            c->SetEnabled(on);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    frame_figures::CrowdOptions options{DEFAULT_ENEMIES, SOULSPIRE_SOURCE_ASSETS};
    if (!frame_figures::ParseCrowdOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: towers_bench [--enemies N] [assets dir]\n");
        return 2;
    }
    const std::string& assets = options.assets;
    std::string error;
    platform::Engine::Services services;
    services.renderer = platform::MakeNullRenderer(assets);
    services.physics = platform::MakePhysicsSystem();
    // Projectiles and effects name their sounds, so the clips are known before the pools fill.
    services.audio = platform::MakeNullAudioDevice();
    if (!services.audio->LoadClips(assets + "/audio", error)) {
        std::fprintf(stderr, "towers_bench: %s\n", error.c_str());
        return 1;
    }
    services.prefs = platform::Preferences::Open("/tmp/soulspire-towers-bench", error);
    if (!services.prefs) {
        std::fprintf(stderr, "towers_bench: %s\n", error.c_str());
        return 1;
    }
    platform::Engine engine(std::move(services), assets);
    platform::RegisterEngineComponents();
    RegisterGameComponents();
    platform::World& world = engine.GetWorld();

    GameController* controller =
        world.CreateEntity("GameController").AddComponent<GameController>();
    for (int index : SHOP) controller->UpgradedItem[static_cast<std::size_t>(index)] = true;
    platform::Entity& poolHolder = world.CreateEntity("ObjectPoolerManager");
    ObjectPoolerManager* pools = poolHolder.AddComponent<ObjectPoolerManager>();
    UseTemplates(*pools);
    world.CreateEntity("CanvasHealthBar", &poolHolder);
    platform::Entity& levelHolder = world.CreateEntity("Level");
    WaveManager* level = levelHolder.AddComponent<WaveManager>();
    level->SetEnabled(false);  // no waves: the bench places the enemies itself
    level->maxTower = 100;
    level->SetMoney(1.0e9f);
    controller->waveManager = levelHolder.GetRef<WaveManager>();
    engine.Frame(FRAME);
    controller->gameState = GameStates::Playing;

    PlaceTowers(*pools);
    const std::vector<Enemy*> enemies = Spawn(*pools, options.enemies);
    for (int i = 0; i < WARM_UP_FRAMES; ++i) engine.Frame(FRAME);
    // How busy the field is: projectiles in flight and enemies in tower ranges, averaged.
    double arrows = 0, balls = 0, shells = 0, inRange = 0;
    std::size_t mostInRange = 0;
    constexpr int SAMPLES = 600;
    for (int i = 0; i < SAMPLES; ++i) {
        engine.Frame(FRAME);
        arrows += ActiveIn(*pools, &M::arrowPooler);
        balls += ActiveIn(*pools, &M::magicBallPooler);
        shells += ActiveIn(*pools, &M::mortarPooler);
        for (platform::Component* c : world.AllComponents()) {
            if (auto* t = dynamic_cast<TowerDefend::Tower*>(c);
                t != nullptr && t->IsActiveAndEnabled()) {
                inRange += static_cast<double>(t->enemiesInRange.size());
                mostInRange = std::max(mostInRange, t->enemiesInRange.size());
            }
        }
    }
    if (arrows == 0.0 || balls == 0.0 || shells == 0.0) {
        std::fprintf(
            stderr,
            "towers_bench: some kind of projectile never flew; the figures would mean nothing\n");
        return 1;
    }
    // A presented frame builds its draw list (the null renderer shows nothing of it); a
    // headless one does not. A few drawn frames first let the list grow to its size.
    engine.SetDrawEveryFrame(true);
    for (int i = 0; i < DRAWN_WARM_UP_FRAMES; ++i) engine.Frame(FRAME);
    const frame_figures::Figures drawn = Measure(engine);
    engine.SetDrawEveryFrame(false);
    const frame_figures::Figures full = Measure(engine);
    // The same frames with nothing that draws: sprites, images and particles off.
    SetDrawing(world, false);
    const frame_figures::Figures logic = Measure(engine);
    int walking = 0;
    for (Enemy* e : enemies) walking += e->GetEntity().ActiveInHierarchy() ? 1 : 0;
    std::printf(
        "towers 60 enemies %d (walking %d) frames %d; on average in flight %.1f arrows %.1f magic "
        "balls "
        "%.1f shells, %.1f enemies in each tower's range (at most %zu)\n",
        options.enemies, walking, FRAMES, arrows / SAMPLES, balls / SAMPLES, shells / SAMPLES,
        inRange / SAMPLES / 60.0, mostInRange);
    frame_figures::Print("frame with its draw list", drawn, options.enemies);
    frame_figures::Print("headless frame", full, options.enemies);
    frame_figures::Print("logic and physics", logic, options.enemies);
    engine.Shutdown();
    return 0;
}

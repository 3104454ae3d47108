#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/game_controller.h"
#include "enemies/enemy.h"
#include "enemies/enemy_destroy_delegate.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/math/vec.h"
#include "platform/time/game_time.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "support/test_engine.h"
#include "waves/wave_manager.h"

// A tiny battlefield in-process: the game controller, the pools with the shipped enemy templates
// (health bars, effects, path fragments), and a level whose wave manager holds the gold, the
// health and the current wave but runs no waves of its own, in the Playing state.
class EnemyField : public ::testing::Test {
protected:
    EnemyField() : game(SOULSPIRE_BUILD_ASSETS) {
        platform::World& world = game.World();
        controller = world.CreateEntity("GameController").AddComponent<GameController>();
        platform::Entity& poolHolder = world.CreateEntity("ObjectPoolerManager");
        pools = poolHolder.AddComponent<ObjectPoolerManager>();
        UseShippedTemplates(*pools);
        world.CreateEntity("CanvasHealthBar", &poolHolder);
        platform::Entity& levelHolder = world.CreateEntity("Level");
        level = levelHolder.AddComponent<WaveManager>();
        level->SetEnabled(false);  // the purse and the clock only: no waves of its own
        level->health = 10;
        controller->waveManager = levelHolder.GetRef<WaveManager>();
        game.Run(1);  // the controller's first frame and the pools
        controller->gameState = GameStates::Playing;
    }

    // Takes an enemy of the kind from its pool, gives it the route and activates it.
    Enemy& Spawn(EnemyTypes kind, std::vector<platform::Vec3> route = {{0, 0, 0}, {10, 0, 0}}) {
        platform::Entity* entity = PoolOf(kind).GetPooledObject();
        Enemy* enemy = EnemyOf(*entity);
        enemy->SetWaypoints(std::move(route));
        entity->SetActive(true);
        return *enemy;
    }
    template <class T>
    T& SpawnAs(EnemyTypes kind, std::vector<platform::Vec3> route = {{0, 0, 0}, {10, 0, 0}}) {
        return dynamic_cast<T&>(Spawn(kind, std::move(route)));
    }

    void Run(int frames) { game.Run(frames); }
    // Runs whole frames until at least `seconds` of game time have passed.
    void RunSeconds(double seconds) {
        const double until = Now() + seconds - 1e-9;
        while (Now() < until) game.Run(1);
    }
    static double Now() { return platform::Time().time; }

    ObjectPooler& PoolOf(EnemyTypes kind) const {
        const auto& slot = ObjectPoolerManager::BuildOrder()[static_cast<std::size_t>(kind)];
        return *(pools->*slot.pool).Get();
    }
    static int ActiveIn(const ObjectPooler& pool) {
        int count = 0;
        for (const auto& ref : pool.Objects()) count += ref->ActiveInHierarchy() ? 1 : 0;
        return count;
    }
    int ActiveOf(EnemyTypes kind) const { return ActiveIn(PoolOf(kind)); }

    TestEngine game;
    GameController* controller = nullptr;
    WaveManager* level = nullptr;
    ObjectPoolerManager* pools = nullptr;

private:
    static void UseShippedTemplates(ObjectPoolerManager& m) {
        m.eRunnerTemplate.name = "enemies/runner";
        m.eDarkWarriorTemplate.name = "enemies/dark_warrior";
        m.eButcherTemplate.name = "enemies/butcher";
        m.eGhostTemplate.name = "enemies/ghost";
        m.eHellguarderTemplate.name = "enemies/hellguarder";
        m.eDarkwizardTemplate.name = "enemies/darkwizard";
        m.eNecromancerTemplate.name = "enemies/necromancer";
        m.eUndeadWormTemplate.name = "enemies/undead_worm";
        m.eShadowTemplate.name = "enemies/shadow";
        m.eGlutondragonTemplate.name = "enemies/glutondragon";
        m.eWyvernTemplate.name = "enemies/wyvern";
        m.eCarrierTemplate.name = "enemies/carrier";
        m.eTyrantdragonTemplate.name = "enemies/tyrantdragon";
        m.eNightmareshipperTemplate.name = "enemies/nightmareshipper";
        m.eImmortaldevilTemplate.name = "enemies/immortaldevil";
        m.heathBarTemplate.name = "enemies/health_bar";
        m.pathFragmentTemplate.name = "level/path_fragment";
        m.hellGuardExplodeTemplate.name = "enemies/hellguarder_explosion";
        m.necromanceReviveEffectTemplate.name = "enemies/necromancer_revive";
    }
};

// Records the calls of its destroy listener.
class DestroyProbe : public platform::Component {
public:
    std::vector<platform::Entity*> told;
    void OnEnemyDestroy(platform::Entity& enemy) { told.push_back(&enemy); }
    void ListenTo(Enemy& enemy) {
        enemy.GetEntity().GetComponent<EnemyDestroyDelegate>()->Add(
            EnemyDelegate::Of<&DestroyProbe::OnEnemyDestroy>(*this));
    }
};

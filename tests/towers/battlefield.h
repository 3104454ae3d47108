#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/game_controller.h"
#include "enemies/enemy.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/random/random.h"
#include "platform/time/game_time.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "support/test_engine.h"
#include "towers/tower.h"
#include "waves/wave_manager.h"

// A small battlefield in the real game: the main menu's controller, HUD and pools with the
// shipped templates, and a level (a wave manager without waves) that has started. Towers and
// enemies come from their pools as in play; enemies stand still unless a test moves them.
class Battlefield : public ::testing::Test {
public:
    using PoolField = platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*;
    static constexpr int FRAMES_PER_SECOND = 60;

protected:
    Battlefield() : game(SOULSPIRE_BUILD_ASSETS) {
        std::string error;
        // The scenes name their sounds, so the clips are known before the first scene loads.
        if (!game.Get().Audio().LoadClips(std::string(SOULSPIRE_BUILD_ASSETS) + "/audio", error)) {
            ADD_FAILURE() << error;
        }
        game.LoadScene(0);
        game.Run(1);
        platform::Entity& level = game.World().CreateEntity("Level");
        wave = level.AddComponent<WaveManager>();
        wave->maxTower = 20;
        // One wave without enemies: the level never ends by itself.
        wave->waves.resize(1);
        // The level starts one second after its first frame.
        game.Run(FRAMES_PER_SECOND + 5);
        wave->SetMoney(10000.0f);
        platform::GameRandom().Seed(12345);
    }

    GameController& Controller() { return *GameController::instance; }
    ObjectPoolerManager& Pools() { return *ObjectPoolerManager::Instance; }
    void Buy(int upgrade) { Controller().UpgradedItem[static_cast<std::size_t>(upgrade)] = true; }

    // Takes a tower from its pool and places and buys it as placement does, on a fresh
    // building spot under it.
    template <class T>
    T& Place(PoolField pool, platform::Vec2 at) {
        platform::Entity* e = (Pools().*pool)->GetPooledObject();
        e->SetPosition({at.x, at.y, at.y});
        e->SetActive(true);
        platform::Entity& spot = game.World().CreateEntity("Spot");
        spot.SetTag("PlaceHolder");
        spot.SetPosition({at.x, at.y, 0.0f});
        auto* tower = e->GetComponent<T>();
        tower->SetPlaceHolder(spot.Ref());
        tower->Buy();
        return *tower;
    }

    // An enemy standing at the point, sturdy enough to outlive a test unless given its health.
    Enemy& Spawn(platform::Vec2 at, float health = 1.0e6f,
                 PoolField pool = &ObjectPoolerManager::eRunnerPooler) {
        platform::Entity* e = (Pools().*pool)->GetPooledObject();
        Enemy* enemy = e->GetComponent<Enemy>();
        enemy->SetWaypoints(
            std::vector<platform::Vec3>{{at.x, at.y, 0.0f}, {at.x + 20.0f, at.y, 0.0f}});
        e->SetActive(true);
        enemy->speed = 0.0f;
        enemy->health = enemy->maxHealth = health;
        return *enemy;
    }
    Enemy& SpawnRunner(platform::Vec2 at) { return Spawn(at, Constants::HEATH_RUNNER); }

    void Frames(int count) { game.Run(count); }
    void Seconds(float seconds) {
        game.Run(static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND)));
    }
    static float Now() { return static_cast<float>(platform::Time().time); }

    // The entities of a pool that are active now.
    int ActiveIn(PoolField pool) {
        int count = 0;
        for (const auto& ref : (Pools().*pool)->Objects()) {
            if (ref.Get() != nullptr && ref->ActiveInHierarchy()) ++count;
        }
        return count;
    }
    template <class T>
    std::vector<T*> ActiveComponents(PoolField pool) {
        std::vector<T*> out;
        for (const auto& ref : (Pools().*pool)->Objects()) {
            if (ref.Get() == nullptr || !ref->ActiveInHierarchy()) continue;
            if (T* c = ref->template GetComponent<T>()) out.push_back(c);
        }
        return out;
    }
    // Runs until the tower fires (at most the given seconds); false if it did not.
    bool UntilVolley(const TowerDefend::Tower& tower, float seconds) {
        const float last = tower.lastShotTime;
        const int frames = static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND));
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (tower.lastShotTime != last) return true;
        }
        return false;
    }
    // Game times at which the tower fired, over the given seconds.
    std::vector<float> VolleyTimes(const TowerDefend::Tower& tower, float seconds) {
        std::vector<float> times;
        float last = tower.lastShotTime;
        const int frames = static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND));
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (tower.lastShotTime != last) times.push_back(last = tower.lastShotTime);
        }
        return times;
    }

    TestEngine game;
    WaveManager* wave = nullptr;
};

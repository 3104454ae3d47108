#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/event.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/math/vec.h"
#include "platform/scheduler/routine.h"
#include "waves/wave.h"

class ButtonManager;
class PathGrid;

// Runs one level: the player's health, gold and mana, the waves and the clock that spawns them,
// the reward for calling a wave early, the stars earned, and the map side: roads, building
// counts and allowances, the construct broadcast, the blocking test and the route display.
class WaveManager : public platform::Component {
public:
    int health = 0;
    int NormalTower = 99;
    int LongRangTower = 99;
    int CanonTower = 99;
    int MagicTower = 99;
    int Block = 0;
    int SoulTower = 5;
    std::array<bool, 5> NormalTowerCondition{true, true, true, true, true};
    std::array<bool, 6> CanonTowerCondition{true, true, true, true, true, true};
    std::array<bool, 6> LongRangeTowerCondition{true, true, true, true, true, true};
    std::array<bool, 6> MagicTowerCondition{true, true, true, true, true, true};
    std::array<bool, 6> SoulTowerCondition{true, true, true, true, true, true};
    float money = 100.0f;
    int mana = 0;
    std::vector<platform::EntityRef> enemiesList;
    bool isPause = false;
    bool waveCompleteHandle = false;
    int level = 0;
    int towerBuildedCount = 0;
    int maxTower = 0;
    int startingGold = 50;
    int maxHealth = 10;
    std::vector<int> starThreshold;
    bool AStarMap = false;
    std::vector<platform::EntityRef> roads;
    std::vector<Wave> waves;
    int currentWave = 0;
    int tempCurrentWay = 0;
    float lastCompetedWaveTime = 0.0f;
    Broadcast subscribers;
    std::vector<platform::EntityRef> pathFragments;
    // Level data: the veteran challenge's enemies have this many times their health.
    float veteranHealth = 1.0f;
    // Run-time: this run is the level's veteran challenge (from the game controller at start).
    bool veteran = false;
    // Run-time: tower menus opened in this run (the first level's last hint ends on one).
    int towerMenusOpened = 0;

    // What every enemy's health is multiplied by in this run.
    float EnemyHealthFactor() const { return veteran ? veteranHealth : 1.0f; }

    // Resources; the setters refresh the HUD.
    int Health() const { return health; }
    void SetHealth(int value);
    float Money() const { return money; }
    void SetMoney(float value);
    int Mana() const { return mana; }
    void SetMana(int value);

    // The construct broadcast, run after every build or sale.
    void Subscribe(Broadcast::Handler handler) { subscribers.Subscribe(handler); }
    void UnSubscribe(Broadcast::Handler handler) { subscribers.UnSubscribe(handler); }
    void ClearAllSubscribers() { subscribers.ClearAllSubscribers(); }

    // Spawning (wave_spawning.cpp).
    void SpawnEnemy(EnemyType& group);
    void CheckEndWave();
    void OnEnemyDestroy(platform::Entity& enemy);
    int EnemiesRemainAlive() const;
    int CalcStarGained() const;
    const Wave* NextWaveInfo() const;
    void SpawnWaveImmediate();
    void PauseHandled();
    platform::Routine DisplayWaveReward();
    void Initiate();

    // Roads, building and routes (wave_roads.cpp).
    std::vector<platform::Vec3> SetWayPoint(int roadNumber) const;
    // SetWayPoint's list, made once per road and shared by every enemy that walks it.
    std::shared_ptr<const std::vector<platform::Vec3>> SharedWayPoints(int roadNumber);
    bool CheckBlockPath(platform::Entity* placeHolder);
    void DrawPath(const std::vector<platform::Vec3>& path);
    void DisableAllPath();
    void OnContructTower();
    void OnContructBlock();
    void OnSellTower();
    bool CanBuildTower() const { return towerBuildedCount < maxTower; }
    // The level's path grid, on the manager's entity; null on a road level.
    PathGrid* Paths() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartNextWaveWhenDue();
    void SpawnFromPool(EnemyType& group);

    std::vector<std::shared_ptr<const std::vector<platform::Vec3>>> roadRoutes_;
};

// The HUD that the wave manager reports to, or null (tests without one).
ButtonManager* LevelHud();
// The wave manager of the level being played, or null outside a level: the one way the game's
// subsystems reach the current level.
WaveManager* CurrentWaveManager();

void RegisterWaveComponents();

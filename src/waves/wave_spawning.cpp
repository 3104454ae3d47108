#include <algorithm>

#include "core/constants.h"
#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/time/game_time.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "ui/button_manager.h"
#include "waves/enemy_link.h"
#include "waves/wave_manager.h"

namespace {

float Now() {
    return static_cast<float>(platform::Time().time);
}

constexpr float REWARD_PHASE = 2.0f;
constexpr float COUNTDOWN_PHASE = static_cast<float>(Constants::TIME_BETWEEN_WAVE);

bool IsFlying(EnemyTypes kind) {
    return kind == EnemyTypes::Shadow || kind == EnemyTypes::Glutondragon ||
           kind == EnemyTypes::Wyvern || kind == EnemyTypes::Carrier ||
           kind == EnemyTypes::Tyrantdragon;
}

}  // namespace

// The first poll only arms the group's timer, and later polls release at most one enemy each. With
// firstSpawnTime 2 and spawnInterval 0.5, a group armed at 10 s sends its first enemy on the first
// poll after 12 s. The next wait runs from the actual spawn, so a late poll delays the rest
// instead of bunching them.
void WaveManager::SpawnEnemy(EnemyType& group) {
    const float now = Now();
    // While paused the group's timer restarts every frame; polling goes on.
    if (isPause) group.lastSpawnedTime = now;
    if (!group.hasSpawned) {
        group.hasSpawned = true;
        group.lastSpawnedTime = now;
        group.spawnedEnemy = 0;
        return;
    }
    if (group.spawnedEnemy < group.maxEnemies) {
        const float wait = group.spawnedEnemy == 0 ? group.firstSpawnTime : group.spawnInterval;
        if (!(now - group.lastSpawnedTime > wait)) return;
        group.lastSpawnedTime = now;
        SpawnFromPool(group);
        // Counted even when SpawnFromPool put nothing on the field. Otherwise a group without a
        // pool or a usable route would stay below maxEnemies and the wave would never end.
        group.spawnedEnemy += 1;
        return;
    }
    // Each group ends its part of the wave once, on the first poll after its last enemy.
    if (group.spawnedEnemy == group.maxEnemies) {
        // A group with maxEnemies 0 comes here on its second poll, having spawned nothing. The
        // increment below moves the count past the maximum, which keeps this branch from running
        // again.
        CheckEndWave();
        group.spawnedEnemy += 1;
    }
}

void WaveManager::SpawnFromPool(EnemyType& group) {
    ObjectPooler* pool = PoolOf(group.eType);
    if (pool == nullptr) return;
    std::shared_ptr<const std::vector<platform::Vec3>> route = SharedWayPoints(group.roadNumber);
    if (route->size() < 2) {
        // Bad level data (the level checker reports it): an enemy needs a road to walk.
        platform::LogWarning("wave manager: road %d has fewer than two waypoints",
                             group.roadNumber);
        return;
    }
    platform::Entity* enemy = pool->GetPooledObject();
    if (enemy == nullptr) return;
    PrepareEnemy(*enemy, std::move(route), AStarMap && !IsFlying(group.eType));
    enemy->SetActive(true);
    enemiesList.push_back(enemy->Ref());
    ListenForDestroy(*enemy, *this);
    if (group.spawnedEnemy == 0) MarkFirstOne(*enemy);
}

// A wave ends when its groups have sent out their enemies, not when these are dead. currentWave
// must be a valid index into waves.
void WaveManager::CheckEndWave() {
    const auto& groups = waves[static_cast<std::size_t>(currentWave)].enemyTypes;
    const bool unfinished = std::any_of(groups.begin(), groups.end(), [](const EnemyType& g) {
        return g.spawnedEnemy < g.maxEnemies;
    });
    if (unfinished) return;
    // Two groups can both finish on the same frame and both get this far. The first raises
    // tempCurrentWay from 0 to 1, so the second no longer matches currentWave 0 and starts no
    // second reward. After the last wave there is nothing to call early, hence the size test.
    if (currentWave == tempCurrentWay) {
        tempCurrentWay += 1;
        if (tempCurrentWay < static_cast<int>(waves.size()))
            StartRoutine("DisplayWaveReward", DisplayWaveReward());
    }
    lastCompetedWaveTime = Now();
}

void WaveManager::OnEnemyDestroy(platform::Entity& enemy) {
    auto it = std::find(enemiesList.begin(), enemiesList.end(), enemy.Ref());
    if (it != enemiesList.end()) enemiesList.erase(it);
}

int WaveManager::EnemiesRemainAlive() const {
    // Every enemy on the field counts, including minions, invisible ghosts and necromancers
    // waiting to revive, which have left enemiesList: each is an active entity of its kind's pool.
    int alive = 0;
    for (EnemyTypes kind : ALL_ENEMY_TYPES) {
        const ObjectPooler* pool = PoolOf(kind);
        if (pool == nullptr) continue;
        for (const auto& ref : pool->Objects()) {
            const platform::Entity* e = ref.Get();
            if (e != nullptr && e->ActiveInHierarchy()) ++alive;
        }
    }
    return alive;
}

int WaveManager::CalcStarGained() const {
    // A threshold the level data does not give is never reached.
    auto reached = [this](std::size_t i) {
        // Thresholds count waves from 1 and currentWave counts from 0: a threshold of 10 is
        // reached at currentWave 9. The highest star is tried first, since reaching it usually
        // means the lower ones are reached too.
        return i < starThreshold.size() && currentWave >= starThreshold[i] - 1;
    };
    if (reached(2)) return 3;
    if (reached(1)) return 2;
    if (reached(0)) return 1;
    return 0;
}

const Wave* WaveManager::NextWaveInfo() const {
    const long next = static_cast<long>(currentWave) + 1;
    if (next < 0 || next >= static_cast<long>(waves.size())) return nullptr;
    return &waves[static_cast<std::size_t>(next)];
}

// Backdating the wave's end makes the time between waves count as already passed. The routine must
// stop as well: in its first two phases it keeps setting lastCompetedWaveTime to now, which would
// undo the shift.
void WaveManager::SpawnWaveImmediate() {
    lastCompetedWaveTime -= static_cast<float>(Constants::TIME_BETWEEN_WAVE);
    StopRoutine("DisplayWaveReward");
}

// The reward stands at 5 for about 2 s, at 3 for about 2 s, then at 1 for the countdown before it
// drops to 0. The first two phases hold lastCompetedWaveTime at the present, so they come on top
// of the time between waves; the third lets it age.
platform::Routine WaveManager::DisplayWaveReward() {
    // Each step waits 1 s of game time; a paused step extends its phase by a second.
    float startTime = Now();
    if (ButtonManager* hud = LevelHud()) hud->DisplayWaveReward(5);
    while (Now() - startTime < REWARD_PHASE) {
        if (isPause) startTime += 1.0f;
        lastCompetedWaveTime = Now();
        co_await platform::WaitForSeconds{1.0};
    }
    startTime = Now();
    if (ButtonManager* hud = LevelHud()) hud->DisplayWaveReward(3);
    while (Now() - startTime < REWARD_PHASE) {
        lastCompetedWaveTime = Now();
        if (isPause) startTime += 1.0f;
        co_await platform::WaitForSeconds{1.0};
    }
    if (ButtonManager* hud = LevelHud()) hud->DisplayWaveReward(1);
    startTime = Now();
    while (Now() - startTime <= COUNTDOWN_PHASE) {
        if (isPause) startTime += 1.0f;
        co_await platform::WaitForSeconds{1.0};
    }
    if (ButtonManager* hud = LevelHud()) hud->DisplayWaveReward(0);
}

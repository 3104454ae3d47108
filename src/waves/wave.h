#pragma once

#include <vector>

#include "core/enums.h"

// One spawn group of a wave: a kind, a road and its timing. The run-time fields are written by
// the wave manager as it polls the group; a level starts clean because its scene is loaded anew.
struct EnemyType {
    EnemyTypes eType = EnemyTypes::Runner;
    int roadNumber = 0;
    int spawnedEnemy = 0;          // run-time
    float lastSpawnedTime = 0.0f;  // run-time: registration or last spawn
    bool hasSpawned = false;       // run-time: polled once (registered)
    float firstSpawnTime = 0.0f;
    float spawnInterval = 0.0f;
    int maxEnemies = 20;

    template <class V>
    void Visit(V& v) {
        v("eType", eType);
        v("roadNumber", roadNumber);
        v("firstSpawnTime", firstSpawnTime);
        v("spawnInterval", spawnInterval);
        v("maxEnemies", maxEnemies);
    }
};

// A wave: groups that all run at the same time, each on its own timing.
struct Wave {
    std::vector<EnemyType> enemyTypes;

    // The enemies of that kind over all groups (0 when none).
    int CountEnemyNumber(EnemyTypes kind) const;

    template <class V>
    void Visit(V& v) {
        v("enemyTypes", enemyTypes);
    }
};

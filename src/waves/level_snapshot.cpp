/*
 * Gives the console a JSON picture of the running level and two conditions to wait for. The
 * current wave manager is looked up afresh on each call, so the hooks hold no pointer that could
 * outlive a level.
 */
#include "waves/level_snapshot.h"

#include <string>

#include "core/game_controller.h"
#include "waves/wave_manager.h"

namespace {}  // namespace

nlohmann::json LevelSnapshot() {
    const WaveManager* w = CurrentWaveManager();
    // The null pointer turns into a JSON null, not an empty object.
    if (w == nullptr) return nullptr;
    return {
        {"level", w->level},
        {"health", w->Health()},
        {"maxHealth", w->maxHealth},
        {"money", w->Money()},
        {"mana", w->Mana()},
        {"currentWave", w->currentWave},
        {"waveCount", w->waves.size()},
        {"starsNow", w->CalcStarGained()},
        {"enemiesRemainAlive", w->EnemiesRemainAlive()},
        {"towerBuildedCount", w->towerBuildedCount},
        {"maxTower", w->maxTower},
        {"Block", w->Block},
        {"AStarMap", w->AStarMap},
        {"veteran", w->veteran},
        {"veteranHealth", w->veteranHealth},
    };
}

void AddWaveHooks(platform::ConsoleHooks& hooks) {
    hooks.waveReached = [](int wave) {
        const WaveManager* w = CurrentWaveManager();
        // Outside a level the answer is false, so waiting for a wave goes on until a level runs
        // and reaches it.
        return w != nullptr && w->currentWave >= wave;
    };
    // Every wave has finished spawning and nothing of the level walks any more.
    hooks.idle = [] {
        const WaveManager* w = CurrentWaveManager();
        // Both halves are needed: between two waves no enemy may be alive although more are still
        // to come.
        return w != nullptr && w->tempCurrentWay >= static_cast<int>(w->waves.size()) &&
               w->EnemiesRemainAlive() == 0;
    };
}

/*
 * Registers the wave components under their scene names, with the fields a level sets and the
 * operations reached by name, and counts a wave's enemies by kind. The strings here are a contract
 * with the level data and with calls made by name, so renaming a C++ member leaves them as they
 * are.
 */
#include "core/enum_traits.h"
#include "platform/registry/type_builder.h"
#include "platform/scene/entity_builder.h"
#include "waves/level_limits.h"
#include "waves/path_grid.h"
#include "waves/path_seeker.h"
#include "waves/road_painter.h"
#include "waves/wave_manager.h"

namespace {
// Towers, blocks and the level's rocks and walls sit on this layer; the path grid avoids it.
constexpr int OBSTACLE_LAYER = 8;
}  // namespace

// Adds up maxEnemies, the planned size, and not spawnedEnemy: two Runner groups of 20 and 5 give
// 25 whether or not one of them has spawned yet.
int Wave::CountEnemyNumber(EnemyTypes kind) const {
    int count = 0;
    for (const EnemyType& group : enemyTypes) {
        if (group.eType == kind) count += group.maxEnemies;
    }
    return count;
}

void RegisterWaveComponents() {
    // PathGrid::obstacleLayers holds this same name by default, so the two strings have to agree.
    platform::AddLayerName("Obstacle", OBSTACLE_LAYER);
    using W = WaveManager;
    // Run-time state such as health, money, mana and pathFragments is not listed as a field. The
    // loaded currentWave counts from the first Update until Initiate sets it to -1 a second later.
    // "Initiate" and "DisableAllPath" are the strings that Start and DrawPath hand to Invoke, so a
    // change of either must be made in both places.
    platform::Register<W>("WaveManager")
        .Field("NormalTower", &W::NormalTower)
        .Field("LongRangTower", &W::LongRangTower)
        .Field("CanonTower", &W::CanonTower)
        .Field("MagicTower", &W::MagicTower)
        .Field("Block", &W::Block)
        .Field("SoulTower", &W::SoulTower)
        .Field("NormalTowerCondition", &W::NormalTowerCondition)
        .Field("CanonTowerCondition", &W::CanonTowerCondition)
        .Field("LongRangeTowerCondition", &W::LongRangeTowerCondition)
        .Field("MagicTowerCondition", &W::MagicTowerCondition)
        .Field("SoulTowerCondition", &W::SoulTowerCondition)
        .Field("level", &W::level)
        .Field("maxTower", &W::maxTower)
        .Field("startingGold", &W::startingGold)
        .Field("maxHealth", &W::maxHealth)
        .Field("starThreshold", &W::starThreshold)
        .Field("AStarMap", &W::AStarMap)
        .Field("roads", &W::roads)
        .Field("waves", &W::waves)
        .Field("currentWave", &W::currentWave)
        .Field("veteranHealth", &W::veteranHealth)
        .Check(&level_limits::CheckWaveManager)
        .Op("Health", &W::Health)
        .Op("SetHealth", &W::SetHealth)
        .Op("Money", &W::Money)
        .Op("Mana", &W::Mana)
        .Op("SetMana", &W::SetMana)
        .Op("ClearAllSubscribers", &W::ClearAllSubscribers)
        .Op("CheckEndWave", &W::CheckEndWave)
        .Op("EnemiesRemainAlive", &W::EnemiesRemainAlive)
        .Op("CalcStarGained", &W::CalcStarGained)
        .Op("SpawnWaveImmediate", &W::SpawnWaveImmediate)
        .Op("PauseHandled", &W::PauseHandled)
        .Op("Initiate", &W::Initiate)
        .Op("DisableAllPath", &W::DisableAllPath)
        .Invokes("Initiate", "DisableAllPath")
        .Op("OnContructTower", &W::OnContructTower)
        .Op("OnContructBlock", &W::OnContructBlock)
        .Op("OnSellTower", &W::OnSellTower)
        .Op("CanBuildTower", &W::CanBuildTower);
    // Only the shape and the layer names are data; the service, the mask and the scanned flag
    // belong to the running grid.
    platform::Register<PathGrid>("PathGrid")
        .Field("width", &PathGrid::width)
        .Field("height", &PathGrid::height)
        .Field("cellSize", &PathGrid::cellSize)
        .Field("origin", &PathGrid::origin)
        .Field("obstacleLayers", &PathGrid::obstacleLayers)
        .Check(&PathGrid::CheckData)
        .Op("Rescan", &PathGrid::Rescan);
    // It has no fields to load: grid_ and pending_ describe a request under way.
    platform::Register<PathSeeker>("PathSeeker")
        .Op("CancelCurrentPathRequest", &PathSeeker::CancelCurrentPathRequest);
    // The spacing scales with the dot: the defaults 1.0 and 0.12 give a step of 0.12 world units,
    // and a dotSize of 2 gives 0.24.
    platform::Register<RoadPainter>("RoadPainter")
        .Field("dotSize", &RoadPainter::dotSize)
        .Field("spacing", &RoadPainter::spacing)
        .Field("dotSprite", &RoadPainter::dotSprite)
        .Field("edgeSprite", &RoadPainter::edgeSprite)
        .Field("sortingOrder", &RoadPainter::sortingOrder);
}

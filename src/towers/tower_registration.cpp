/*
 * Makes the towers, the trap and the projectiles known to the platform's type registry under
 * string names, along with the fields and operations reachable by name. The tower kinds and the
 * trap name Tower as their base, and the other projectiles name Bullet, so shared operations are
 * listed once on the base. RegisterTowerComponents is the way in and runs both groups.
 */
#include "core/enum_traits.h"
#include "platform/registry/type_builder.h"
#include "towers/arrow.h"
#include "towers/block.h"
#include "towers/canon_tower.h"
#include "towers/long_range_tower.h"
#include "towers/magic_ball.h"
#include "towers/magic_tower.h"
#include "towers/mortar.h"
#include "towers/normal_tower.h"
#include "towers/soul_tower.h"
#include "towers/towers.h"
#include "towers/trap.h"

namespace {

// Tower comes before the kinds that refer to it as Base; a new kind belongs below it.
void RegisterTowers() {
    using TowerDefend::Tower;
    // The kind is data too, so a tower fresh from its pool knows it before its first activation.
    platform::Register<Tower>("Tower")
        .Field("towerType", &Tower::towerType)
        .Op("Buy", &Tower::Buy)
        .Op("Sell", &Tower::Sell)
        .Op("Upgrade", &Tower::Upgrade)
        .Op("UpgradeCost", &Tower::UpgradeCost)
        .Op("PauseHandle", &Tower::PauseHandle)
        .Op("SwitchAOE", &Tower::SwitchAOE);
    platform::Register<TowerDefend::NormalTower>("NormalTower").Base<Tower>();
    platform::Register<TowerDefend::LongRangeTower>("LongRangeTower").Base<Tower>();
    platform::Register<TowerDefend::CanonTower>("CanonTower").Base<Tower>();
    platform::Register<TowerDefend::MagicTower>("MagicTower")
        .Base<Tower>()
        .Op("EnableMagicBall", &TowerDefend::MagicTower::EnableMagicBall);
    platform::Register<TowerDefend::SoulTower>("SoulTower")
        .Base<Tower>()
        .Op("DetectTowerInRange", &TowerDefend::SoulTower::DetectTowerInRange)
        .Op("HandleEnemyInRange", &TowerDefend::SoulTower::HandleEnemyInRange);
    platform::Register<TowerDefend::Block>("Block").Base<Tower>();
    using Assets::Scripts::Entity::Tower::Trap;
    // The cast selects the Shoot without arguments, not the one Tower declares with a target.
    platform::Register<Trap>("Trap")
        .Base<Tower>()
        .Field("trapType", &Trap::trapType)
        .Op("Shoot", static_cast<void (Trap::*)()>(&Trap::Shoot));
}

// Bullet is listed first because the other three build on it.
void RegisterProjectiles() {
    platform::Register<Bullet>("Bullet").Op("PauseHandle", &Bullet::PauseHandle);
    platform::Register<Arrow>("Arrow").Base<Bullet>();
    platform::Register<MagicBall>("MagicBall").Base<Bullet>();
    platform::Register<Mortar>("Mortar").Base<Bullet>();
}

}  // namespace

void RegisterTowerComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a repeated call returns at once and nothing is registered
    // twice.
    done = true;
    RegisterTowers();
    RegisterProjectiles();
}

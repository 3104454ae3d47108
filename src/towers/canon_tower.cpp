#include "towers/canon_tower.h"

#include <string>

#include "core/constants.h"
#include "platform/entity/entity.h"
#include "towers/battle_links.h"
#include "towers/mortar.h"
#include "towers/tower_kinds.h"

namespace TowerDefend {

namespace {
constexpr int CANON_MAX_DAMAGE_INDEX = 12;
constexpr int CANON_DAMAGE_INDEX = Constants::UPGRADE_CANON_ATTACK_DAMAGE_INDEX;
constexpr int CANON_ATTACK_SPEED_INDEX = Constants::UPGRADE_CANON_ATTACK_SPEED_INDEX;
constexpr int CANON_MINI_STUN_INDEX = 15;
// The shop sells both chances as 15 % per shell.
constexpr int MAX_DAMAGE_PERCENT = 15;
constexpr int MINI_STUN_PERCENT = 15;
}  // namespace

void CanonTower::OnEnable() {
    Tower::OnEnable();
    towerType = TowerTypes::Canon;
    cost = BuildPrice(TowerTypes::Canon, BoughtUpgrades());
    mortarType = MortarTypes::Normal;
    // Sold as a faster attack rate: the interval between shells shrinks to 0.85
    // of the wait.
    if (IsUpgradeBought(CANON_ATTACK_SPEED_INDEX)) {
        attackSpeedMultiplier = 1.0f / Constants::UPGRADE_CANON_ATTACK_SPEED_MULTIPLY;
    }
    if (IsUpgradeBought(CANON_DAMAGE_INDEX))
        damageMultiplier = Constants::UPGRADE_CANON_ATTACK_DAMAGE_MULTIPLY;
}

void CanonTower::Update() {
    if (!ReadyToFire(Constants::CANON_TOWER_WAIT_TIME)) return;
    if (platform::Entity* first = EnemyAt(0)) Shoot(*first);
    // Stamped even when there was no enemy to shoot at, so the next wait counts from here.
    lastShotTime = Now();
}

void CanonTower::Shoot(platform::Entity& target) {
    SetBodyTrigger("Shoot");
    platform::Entity* projectile = TakeProjectile(&ObjectPoolerManager::mortarPooler);
    Mortar* shell = projectile != nullptr ? projectile->GetComponent<Mortar>() : nullptr;
    // If no shell is available the shot is dropped, though the body's trigger has already been
    // set.
    if (shell == nullptr) return;
    shell->target = target.Ref();
    shell->mortarType = mortarType;
    shell->damageMultiplier = FiringDamageMultiplier();
    // Upgrade #12: now and then a shell deals its greatest damage, three times
    // the usual.
    if (IsUpgradeBought(CANON_MAX_DAMAGE_INDEX) && RollPercent() < MAX_DAMAGE_PERCENT) {
        // Multiplies the shell's own copy, on top of the tower's bonuses: 1.5 becomes 4.5, and the
        // next shell starts from 1.5 again.
        shell->damageMultiplier *= Constants::UPGRADE_CANON_MAX_DAMAGE_MULTIPLY;
    }
    // Upgrade #15: now and then a shell of a tower that does not stun stuns for 1
    // s.
    if (IsUpgradeBought(CANON_MINI_STUN_INDEX) && mortarType == MortarTypes::Normal &&
        RollPercent() < MINI_STUN_PERCENT) {
        // Changes the shell and not the tower, which stays Normal and so rolls again next time.
        // This roll is separate from the damage roll, so with both upgrades about 2 shells in 100
        // get both.
        shell->mortarType = MortarTypes::StunnedLevel1;
    }
    // Comes last because a projectile works out its damage and flight on activation, from the
    // fields written above.
    projectile->SetActive(true);
}

int CanonTower::UpgradeCost(int nextLevel) {
    return UpgradePrice(TowerTypes::Canon, nextLevel, BoughtUpgrades());
}

void CanonTower::Upgrade(int nextLevel) {
    if (!PayForUpgrade(nextLevel)) return;
    ShowUpgradeEffect(&ObjectPoolerManager::canonUpgradePooler);
    const UpgradeStage* stage = FindUpgradeStage(TowerTypes::Canon, nextLevel);
    if (stage == nullptr) return;
    ApplyStage(*stage);
    if (stage->mortar) mortarType = *stage->mortar;
}

}  // namespace TowerDefend

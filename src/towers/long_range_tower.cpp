/*
 * Fires arrows at the enemies in range, one per target, with the level deciding how many targets a
 * volley has. Update waits for ReadyToFire, picks enemies from the front of the range list and
 * hands them to Shoot, which takes an arrow from the pool, fills it in and activates it. Bought
 * upgrades act on enabling, on each arrow and in the prices.
 */
#include "towers/long_range_tower.h"

#include <string>

#include "core/constants.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "towers/arrow.h"
#include "towers/battle_links.h"
#include "towers/tower_kinds.h"

namespace TowerDefend {

namespace {
constexpr int ARCHER_ATTACK_SPEED_INDEX = Constants::UPGRADE_ARCHER_ATTACK_SPEED_INDEX;
constexpr int ARCHER_DAMAGE_INDEX = Constants::UPGRADE_ARCHER_ATTACK_DAMAGE_INDEX;
constexpr int ARCHER_DOUBLE_ARROW_INDEX = Constants::UPGRADE_ARCHER_DOUBLE_ARROW_INDEX;
constexpr int DOUBLE_ARROW_PERCENT = 20;
}  // namespace

void LongRangeTower::OnEnable() {
    Tower::OnEnable();
    towerType = TowerTypes::LongRange;
    cost = BuildPrice(TowerTypes::LongRange, BoughtUpgrades());
    // Sold as a faster attack rate: the interval between volleys shrinks to 0.85
    // of the wait.
    if (IsUpgradeBought(ARCHER_ATTACK_SPEED_INDEX)) {
        // The constant scales the interval, so its reciprocal goes in as a speed factor: 0.85
        // gives about 1.18.
        attackSpeedMultiplier = 1.0f / Constants::UPGRADE_ARCHER_ATTACK_SPEED_MULTIPLY;
    }
    if (IsUpgradeBought(ARCHER_DAMAGE_INDEX))
        damageMultiplier = Constants::UPGRADE_ARCHER_ATTACK_DAMAGE_MULTIPLY;
}

void LongRangeTower::Update() {
    if (!ReadyToFire(Constants::LONG_RANGE_TOWER_WAIT_TIME)) return;
    if (platform::Entity* first = EnemyAt(0)) Shoot(*first);
    // Level 21 shoots at one extra enemy and level 210 at two; with two enemies in range, 210
    // still sends at most two arrows.
    if (enemiesInRange.size() > 1) {
        if (level == TowerLevel::BRANCH_B || level == TowerLevel::BRANCH_B_TOP) {
            if (platform::Entity* second = EnemyAt(1)) Shoot(*second);
        }
        if (level == TowerLevel::BRANCH_B_TOP && enemiesInRange.size() > 2) {
            if (platform::Entity* third = EnemyAt(2)) Shoot(*third);
        }
    }
    lastShotTime = Now();
}

void LongRangeTower::Shoot(platform::Entity& target) {
    SetBodyTrigger("Shoot");
    platform::Entity* projectile = TakeProjectile(&ObjectPoolerManager::arrowPooler);
    Arrow* arrow = projectile != nullptr ? projectile->GetComponent<Arrow>() : nullptr;
    if (arrow == nullptr) return;
    arrow->target = target.Ref();
    float m = FiringDamageMultiplier();
    // Drawn for every arrow, so the arrows of one volley are drawn independently.
    if (IsUpgradeBought(ARCHER_DOUBLE_ARROW_INDEX) && RollPercent() < DOUBLE_ARROW_PERCENT) {
        platform::LogNote("Long range x2");
        m *= 2.0f;
    }
    // The doubling joins the tower's own factor: 1.5 becomes 3 for a lucky arrow, which then takes
    // the archer's constant.
    arrow->damageMultiplier = Constants::LONG_RANGE_TOWER_DAMAGE_MULTIPLIER * m;
    arrow->speedMultiplier = Constants::LONG_RANGE_TOWER_SPEED_MULTIPLIER;
    // Activation comes last because the projectile works out its damage and speed at that moment,
    // from the fields set above.
    projectile->SetActive(true);
}

int LongRangeTower::UpgradeCost(int nextLevel) {
    return UpgradePrice(TowerTypes::LongRange, nextLevel, BoughtUpgrades());
}

void LongRangeTower::Upgrade(int nextLevel) {
    if (!PayForUpgrade(nextLevel)) return;
    ShowUpgradeEffect(&ObjectPoolerManager::longRangeUpgradePooler);
    if (const UpgradeStage* stage = FindUpgradeStage(TowerTypes::LongRange, nextLevel))
        ApplyStage(*stage);
}

}  // namespace TowerDefend

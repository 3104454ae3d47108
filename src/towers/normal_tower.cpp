/*
 * Shoots pooled arrows at the first enemy in range, with a chance of a second arrow in the same
 * volley. OnEnable resets the arrow type and reads the upgrades, Upgrade swaps in the type of the
 * bought stage, and Shoot copies the current type into each arrow before activating it.
 */
#include "towers/normal_tower.h"

#include "core/constants.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "towers/arrow.h"
#include "towers/battle_links.h"
#include "towers/tower_kinds.h"

namespace TowerDefend {

namespace {
constexpr int BASIC_ATTACK_SPEED_INDEX = Constants::UPGRADE_BASIC_ATTACK_SPEED_INDEX;
constexpr int BASIC_DOUBLE_DAMAGE_INDEX = Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_INDEX;
constexpr int BASIC_RANGE_INDEX = Constants::UPGRADE_BASIC_RANGE_INDEX;
}  // namespace

void NormalTower::OnEnable() {
    Tower::OnEnable();
    // Read once per enabling, so Update tests a flag instead of asking the shop at each volley.
    doubleDamage = IsUpgradeBought(BASIC_DOUBLE_DAMAGE_INDEX);
    arrowType = ArrowTypes::Normal;
    towerType = TowerTypes::Normal;
    cost = BuildPrice(TowerTypes::Normal, BoughtUpgrades());
    // Sold as a faster attack rate: the interval between volleys shrinks to 0.8
    // of the wait.
    if (IsUpgradeBought(BASIC_ATTACK_SPEED_INDEX)) {
        // An interval factor of 0.8 becomes 1 / 0.8 = 1.25 as a speed.
        attackSpeedMultiplier = 1.0f / Constants::UPGRADE_BASIC_ATTACK_SPEED_MULTIPLY;
    }
}

void NormalTower::OnDisable() {
    Tower::OnDisable();
    // Puts back both the radius and the circle's scale, so neither carries over into the next
    // enabling.
    if (IsUpgradeBought(BASIC_RANGE_INDEX)) {
        SetRangeRadius(Constants::NORMAL_TOWER_RANGE);
        platform::Entity* body = GetEntity().Child(0);
        if (platform::Entity* circle = body != nullptr ? body->Child(0) : nullptr) {
            circle->SetLocalScale({1.0f, 1.0f, 0.0f});
        }
    }
}

void NormalTower::Update() {
    if (!ReadyToFire(Constants::NORMAL_TOWER_WAIT_TIME)) return;
    if (platform::Entity* first = EnemyAt(0)) {
        Shoot(*first);
        // Double damage comes as a second arrow at the front enemy, looked up afresh, so nothing
        // more is fired if that lookup gives null.
        if (doubleDamage &&
            RollPercent() < static_cast<int>(Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_PERCENT)) {
            platform::LogNote("Basic deal x2 damage");
            if (platform::Entity* again = EnemyAt(0)) Shoot(*again);
        }
    }
    lastShotTime = Now();
}

void NormalTower::Shoot(platform::Entity& target) {
    SetBodyTrigger("Shoot");
    platform::Entity* projectile = TakeProjectile(&ObjectPoolerManager::arrowPooler);
    Arrow* arrow = projectile != nullptr ? projectile->GetComponent<Arrow>() : nullptr;
    if (arrow == nullptr) return;
    arrow->SetTarget(target.Ref());
    arrow->SetArrowType(arrowType);
    arrow->SetDamageMultiplier(FiringDamageMultiplier());
    arrow->SetSpeedMultiplier(1.0f);
    projectile->SetActive(true);
}

int NormalTower::UpgradeCost(int nextLevel) {
    return UpgradePrice(TowerTypes::Normal, nextLevel, BoughtUpgrades());
}

void NormalTower::Upgrade(int nextLevel) {
    if (!PayForUpgrade(nextLevel)) return;
    const UpgradeStage* stage = FindUpgradeStage(TowerTypes::Normal, nextLevel);
    if (stage == nullptr) return;
    ApplyStage(*stage);
    // A stage that names no arrow leaves the current type in place.
    if (stage->arrow) arrowType = *stage->arrow;
}

}  // namespace TowerDefend

#include "towers/normal_tower.h"

#include "core/constants.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "towers/arrow.h"
#include "towers/battle_links.h"

namespace TowerDefend {

namespace {
constexpr int BASIC_COST_INDEX = Constants::UPGRADE_BASIC_COST_INDEX;
constexpr int BASIC_ATTACK_SPEED_INDEX = Constants::UPGRADE_BASIC_ATTACK_SPEED_INDEX;
constexpr int BASIC_DOUBLE_DAMAGE_INDEX = Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_INDEX;
constexpr int BASIC_RANGE_INDEX = Constants::UPGRADE_BASIC_RANGE_INDEX;
constexpr int REDUCED_NORMAL_TOWER_COST = 10;
}  // namespace

void NormalTower::OnEnable() {
    Tower::OnEnable();
    doubleDamage = IsUpgradeBought(BASIC_DOUBLE_DAMAGE_INDEX);
    arrowType = ArrowTypes::Normal;
    towerType = TowerTypes::Normal;
    cost = IsUpgradeBought(BASIC_COST_INDEX) ? REDUCED_NORMAL_TOWER_COST
                                             : Constants::NORMAL_TOWER_COST;
    // Sold as a faster attack rate: the interval between volleys shrinks to 0.8
    // of the wait.
    if (IsUpgradeBought(BASIC_ATTACK_SPEED_INDEX)) {
        attackSpeedMultiplier = 1.0f / Constants::UPGRADE_BASIC_ATTACK_SPEED_MULTIPLY;
    }
}

void NormalTower::OnDisable() {
    Tower::OnDisable();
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
    int price = 0;
    switch (nextLevel) {
        case Constants::NORMAL_TOWER_FROZEN_LEVEL1:
            price = Constants::NORMAL_TOWER_FROZEN_LEVEL1_COST;
            break;
        case Constants::NORMAL_TOWER_FIRE_LEVEL1:
            price = Constants::NORMAL_TOWER_FIRE_LEVEL1_COST;
            break;
        case Constants::NORMAL_TOWER_FROZEN_LEVEL2:
            price = Constants::NORMAL_TOWER_FROZEN_LEVEL2_COST;
            break;
        case Constants::NORMAL_TOWER_FIRE_LEVEL2:
            price = Constants::NORMAL_TOWER_FIRE_LEVEL2_COST;
            break;
        default:
            return 0;
    }
    if (IsUpgradeBought(BASIC_COST_INDEX)) {
        price =
            static_cast<int>(static_cast<float>(price) * Constants::UPGRADE_BASIC_COST_MULTIPLY);
    }
    return price;
}

void NormalTower::Upgrade(int nextLevel) {
    if (!PayForUpgrade(nextLevel)) return;
    switch (nextLevel) {
        case Constants::NORMAL_TOWER_FROZEN_LEVEL1:
            level = nextLevel;
            PlayBodyState("NormalFrozenLevelOne");
            arrowType = ArrowTypes::FrozenLevel1;
            break;
        case Constants::NORMAL_TOWER_FIRE_LEVEL1:
            damageMultiplier = Constants::NORMAL_TOWER_FIRE_DAMAGE_MULTIPLIER_LEVEL1;
            level = nextLevel;
            PlayBodyState("NormalFireLevelOne");
            arrowType = ArrowTypes::FireLevel1;
            break;
        case Constants::NORMAL_TOWER_FROZEN_LEVEL2:
            level = nextLevel;
            PlayBodyState("NormalFrozenLevelTwo");
            arrowType = ArrowTypes::FrozenLevel2;
            break;
        case Constants::NORMAL_TOWER_FIRE_LEVEL2:
            damageMultiplier = Constants::NORMAL_TOWER_FIRE_DAMAGE_MULTIPLIER_LEVEL2;
            level = nextLevel;
            PlayBodyState("NormalFireLevelTwo");
            arrowType = ArrowTypes::FireLevel2;
            break;
        default:
            break;
    }
}

}  // namespace TowerDefend

/*
 * Throws pooled homing balls at the enemies in range, hiding the ball that rests on the tower for
 * a moment with each throw. The level sets how many enemies a volley reaches, while Shoot turns
 * the level, the bought upgrades and the number of other standing magic towers into the ball's
 * fields before activating it. That number is recounted from the tower pool for each ball once its
 * upgrade is bought, so no tower has to announce itself.
 */
#include "towers/magic_tower.h"

#include <algorithm>
#include <string>

#include "core/constants.h"
#include "platform/entity/entity.h"
#include "pools/object_pooler.h"
#include "towers/battle_links.h"
#include "towers/magic_ball.h"
#include "towers/tower_kinds.h"

namespace TowerDefend {

namespace {
constexpr int MAGIC_CHAOS_INDEX = 20;
constexpr int MAGIC_RANGE_INDEX = Constants::UPGRADE_MAGIC_RANGE_INDEX;
constexpr int MAGIC_DAMAGE_INDEX = Constants::UPGRADE_MAGIC_DAMAGE_INDEX;
constexpr int MAGIC_UNITED_INDEX = Constants::UPGRADE_MAGIC_UNITED_INDEX;
constexpr int CHAOS_PERCENT = 25;
constexpr float UNITED_BONUS_PER_TOWER = 0.03f;
constexpr std::size_t TWIN_BALLS = 2;
constexpr std::size_t STORM_BALLS = 6;
}  // namespace

void MagicTower::OnEnable() {
    Tower::OnEnable();
    towerType = TowerTypes::Magic;
    cost = BuildPrice(TowerTypes::Magic, BoughtUpgrades());
    if (IsUpgradeBought(MAGIC_DAMAGE_INDEX))
        damageMultiplier = Constants::UPGRADE_MAGIC_DAMAGE_MULTIPLY;
}

void MagicTower::OnDisable() {
    Tower::OnDisable();
    // With the range upgrade bought, the plain radius is put back here, so a reused tower does not
    // start from a widened one.
    if (IsUpgradeBought(MAGIC_RANGE_INDEX)) SetRangeRadius(Constants::MAGIC_TOWER_RANGE);
}

void MagicTower::Update() {
    if (!ReadyToFire(Constants::MAGIC_TOWER_WAIT_TIME)) return;
    std::size_t balls = 1;
    if (level == TowerLevel::BRANCH_A || level == TowerLevel::BRANCH_A_TOP) balls = TWIN_BALLS;
    if (level == TowerLevel::BRANCH_B || level == TowerLevel::BRANCH_B_TOP) balls = STORM_BALLS;
    // One ball per enemy: the six-ball branch with three enemies in range throws at most three,
    // and no enemy is given a second ball.
    const std::size_t count = std::min(balls, enemiesInRange.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (platform::Entity* enemy = EnemyAt(i)) Shoot(*enemy);
    }
    lastShotTime = Now();
}

void MagicTower::Shoot(platform::Entity& target) {
    SetBodyTrigger("Shoot");
    if (platform::Entity* resting = GetEntity().Child(RESTING_BALL_CHILD))
        resting->SetActive(false);
    // The timer finds its method by this name, so renaming EnableMagicBall means changing the
    // string too.
    Invoke("EnableMagicBall", Constants::MAGIC_TOWER_SHOOT_PLAYING_TIME);
    platform::Entity* projectile = TakeProjectile(&ObjectPoolerManager::magicBallPooler);
    MagicBall* ball = projectile != nullptr ? projectile->GetComponent<MagicBall>() : nullptr;
    if (ball == nullptr) return;
    ball->SetTarget(target.Ref());
    if (level == TowerLevel::BRANCH_A_TOP) ball->IceBall = true;
    ball->SetDamageMultiplier(FiringDamageMultiplier() * UnitedBonus());
    ball->SetSpeedMultiplier(1.0f);
    // Upgrade #20: a quarter of the balls pass the enemy's armour by.
    ball->ignoresArmor = IsUpgradeBought(MAGIC_CHAOS_INDEX) && RollPercent() < CHAOS_PERCENT;
    // The armour roll above is written for hit and miss alike, so a reused ball cannot keep an old
    // one; activation then works out the damage from these fields.
    projectile->SetActive(true);
}

void MagicTower::EnableMagicBall() {
    if (platform::Entity* resting = GetEntity().Child(RESTING_BALL_CHILD)) resting->SetActive(true);
}

// The tower itself is not counted: with two others standing the factor is 1 + 0.03 * 2 = 1.06.
float MagicTower::UnitedBonus() const {
    if (!IsUpgradeBought(MAGIC_UNITED_INDEX)) return 1.0f;
    return 1.0f + UNITED_BONUS_PER_TOWER * static_cast<float>(OtherStandingMagicTowers());
}

int MagicTower::OtherStandingMagicTowers() const {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    const ObjectPooler* pooler = pools != nullptr ? pools->magicTowerPooler.Get() : nullptr;
    if (pooler == nullptr) return 0;
    int count = 0;
    for (const platform::EntityRef& ref : pooler->Objects()) {
        platform::Entity* e = ref.Get();
        // Pooled towers that are not in play are inactive and must not add to the bonus.
        if (e == nullptr || e == &GetEntity() || !e->ActiveInHierarchy()) continue;
        // A tower being dragged has its component disabled and is not standing yet.
        const MagicTower* other = e->GetComponent<MagicTower>();
        if (other != nullptr && other->IsActiveAndEnabled()) ++count;
    }
    return count;
}

int MagicTower::UpgradeCost(int nextLevel) {
    return UpgradePrice(TowerTypes::Magic, nextLevel, BoughtUpgrades());
}

void MagicTower::Upgrade(int nextLevel) {
    if (!PayForUpgrade(nextLevel)) return;
    ShowUpgradeEffect(&ObjectPoolerManager::magicUpgradePooler);
    if (const UpgradeStage* stage = FindUpgradeStage(TowerTypes::Magic, nextLevel))
        ApplyStage(*stage);
}

}  // namespace TowerDefend

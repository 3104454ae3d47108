#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/math/vec.h"
#include "pools/object_pooler_manager.h"

namespace platform {
class Animator;
class CircleCollider2D;
class Collider2D;
class Entity;
}  // namespace platform

struct UpgradeStage;

namespace TowerDefend {

class SoulTower;

// What every tower, block and trap shares: its kind and level, the gold spent
// on it, its multipliers, the building spot it stands on, the enemies inside
// its range trigger, the pause handler, buying and selling. Aiming, firing and
// upgrading belong to the kinds.
class Tower : public platform::Component {
public:
    // A built tower's children: its body (animated, with the menu) and, at this place, the
    // footprint that a drag tests against the roads.
    static constexpr std::size_t BODY_CHILD = 0;
    static constexpr std::size_t FOOTPRINT_CHILD = 2;
    bool isPause = false;
    float range = 0.0f;
    float lastShotTime = 0.0f;
    TowerTypes towerType = TowerTypes::Normal;
    // The tower's own multipliers, from its level and the upgrade shop. A soul
    // tower's aura multiplies them while it holds (see FiringDamageMultiplier)
    // and never overwrites them.
    float damageMultiplier = 1.0f;
    float attackSpeedMultiplier = 1.0f;
    platform::EntityRef placeHolder;
    int level = 1;
    float timeBetweenTwoShoot = 0.0f;
    int cost = 0;
    std::vector<platform::EntityRef> enemiesInRange;

    TowerTypes TowerType() const { return towerType; }
    void SetTowerType(TowerTypes value) { towerType = value; }
    // A random share (half to all) of the multiplier; the towers hand the field
    // itself on.
    float DamageMultiplier() const;
    void SetDamageMultiplier(float value) { damageMultiplier = value; }
    float AttackSpeedMultiplier() const { return attackSpeedMultiplier; }
    void SetAttackSpeedMultiplier(float value) { attackSpeedMultiplier = value; }
    platform::EntityRef PlaceHolder() const { return placeHolder; }
    void SetPlaceHolder(platform::EntityRef spot) { placeHolder = spot; }
    float Range() const { return range; }
    void SetRange(float value) { range = value; }
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    float TimeBetweenTwoShoot() const { return timeBetweenTwoShoot; }
    void SetTimeBetweenTwoShoot(float value) { timeBetweenTwoShoot = value; }
    virtual int Cost() const { return cost; }
    virtual void SetCost(int value) { cost = value; }

    virtual void Upgrade(int nextLevel);
    virtual int UpgradeCost(int nextLevel);
    virtual void Shoot(platform::Entity& target);
    virtual void PauseHandle();

    void Buy();
    void Sell();
    void OnEnemyDestroy(platform::Entity& enemy);
    void SwitchAOE();

    // Soul-tower auras. Each aura holding the tower is kept with the bonuses it
    // gave; the tower fires with its own multipliers times the largest bonus
    // held, and when the last aura lets go it fires with its own multipliers
    // again.
    void GainAura(SoulTower& soul, float damageBonus, float speedBonus);
    void LoseAura(const SoulTower& soul);
    bool HasAuraFrom(const SoulTower& soul) const;
    float FiringDamageMultiplier() const;
    float FiringSpeedMultiplier() const;

    // The range in play: the radius of the circle trigger on the tower's root.
    platform::CircleCollider2D* RangeTrigger() const { return rangeTrigger_; }
    float RangeRadius() const;
    void SetRangeRadius(float radius);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void OnTriggerRoom(std::size_t colliders) override;

protected:
    static float Now();
    // The firing test: not paused, someone in range, and more than the wait
    // passed at the tower's firing rate.
    bool ReadyToFire(float wait) const;
    // The first `index + 1`-th enemy in range that still exists, or null.
    platform::Entity* EnemyAt(std::size_t index) const;
    // The shared first step of every upgrade: pays, or shows "Not Enough Money"
    // and refuses.
    bool PayForUpgrade(int nextLevel);
    // The common part of an upgrade: the damage multiplier the stage sets, if any, the level and
    // the body's look.
    void ApplyStage(const UpgradeStage& stage);
    void ShowUpgradeEffect(platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*pool) const;
    // Takes a projectile from its pool and puts it one unit above the tower.
    platform::Entity* TakeProjectile(
        platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*pool) const;
    platform::Animator* BodyAnimator() const;
    void PlayBodyState(const std::string& state) const;
    void SetBodyTrigger(const std::string& trigger) const;
    void StartTracking(platform::Entity& enemy);
    void StopTracking(platform::Entity& enemy);
    float TemplateRadius() const { return templateRadius_; }

private:
    struct AuraSource {
        platform::ComponentRef<SoulTower> soul;
        float damageBonus = 1.0f;
        float speedBonus = 1.0f;
    };
    void ForgetEnemies();
    void ForgetAuras();
    void ShowBuffEffect(bool shown) const;

    platform::CircleCollider2D* rangeTrigger_ = nullptr;
    float templateRadius_ = 0.0f;
    std::vector<AuraSource> auras_;
};

}  // namespace TowerDefend

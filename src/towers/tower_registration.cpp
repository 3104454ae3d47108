/*
 * Makes the tower and projectile components known to the platform by name, with the operations
 * that can be called on them and the checks their templates must pass. RegisterTowerComponents is
 * the way in and does its work once. The checks for the upgradable kinds read the same stage
 * tables that upgrades use, so a new stage is checked without a change here.
 */
#include "core/enum_traits.h"
#include "platform/animation/state_checks.h"
#include "platform/colliders/colliders.h"
#include "platform/registry/type_builder.h"
#include "platform/scene/load_checks.h"
#include "towers/arrow.h"
#include "towers/block.h"
#include "towers/canon_tower.h"
#include "towers/long_range_tower.h"
#include "towers/magic_ball.h"
#include "towers/magic_tower.h"
#include "towers/mortar.h"
#include "towers/normal_tower.h"
#include "towers/soul_tower.h"
#include "towers/tower_kinds.h"
#include "towers/towers.h"
#include "towers/trap.h"

namespace {

// A built tower (not a trap) has the footprint a drag tests against the roads.
bool HasFootprint(const TowerDefend::Tower& tower, std::string& error) {
    return platform::NeedChildWith<platform::Collider2D>(
               &tower.GetEntity(), TowerDefend::Tower::FOOTPRINT_CHILD, error) != nullptr;
}

// Every body state the family's upgrades play is in the animation controller of the tower's
// body, so a renamed state fails the template rather than an upgrade.
template <TowerTypes FAMILY>
bool HasUpgradeStates(const TowerDefend::Tower& tower, std::string& error) {
    // Checks run from footprint to body to states and stop at the first failure. The family is a
    // template parameter so that each kind gets a plain function with the signature Needs is
    // given.
    if (!HasFootprint(tower, error)) return false;
    const platform::Entity* body =
        platform::NeedChild(&tower.GetEntity(), TowerDefend::Tower::BODY_CHILD, error);
    if (body == nullptr) return false;
    for (const UpgradeStage& stage : UpgradeStagesOf(FAMILY)) {
        if (!platform::NeedState(body, stage.bodyState, error)) return false;
    }
    return true;
}

// The operations are bound through Tower's virtual methods, so calling Upgrade on a derived kind
// runs that kind's override.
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
    platform::Register<TowerDefend::NormalTower>("NormalTower")
        .Base<Tower>()
        .Needs(HasUpgradeStates<TowerTypes::Normal>);
    platform::Register<TowerDefend::LongRangeTower>("LongRangeTower")
        .Base<Tower>()
        .Needs(HasUpgradeStates<TowerTypes::LongRange>);
    platform::Register<TowerDefend::CanonTower>("CanonTower")
        .Base<Tower>()
        .Needs(HasUpgradeStates<TowerTypes::Canon>);
    platform::Register<TowerDefend::MagicTower>("MagicTower")
        .Base<Tower>()
        .Op("EnableMagicBall", &TowerDefend::MagicTower::EnableMagicBall)
        .Invokes("EnableMagicBall")
        .Needs(HasUpgradeStates<TowerTypes::Magic>)
        .Needs([](const TowerDefend::MagicTower& tower, std::string& error) {
            // A second check beside the upgrade states: the template also needs the child at
            // RESTING_BALL_CHILD.
            return platform::NeedChild(&tower.GetEntity(),
                                       TowerDefend::MagicTower::RESTING_BALL_CHILD,
                                       error) != nullptr;
        });
    // The names are plain strings that the compiler does not compare with the methods; a renamed
    // operation must be changed in both Op and Invokes.
    platform::Register<TowerDefend::SoulTower>("SoulTower")
        .Base<Tower>()
        .Op("DetectTowerInRange", &TowerDefend::SoulTower::DetectTowerInRange)
        .Op("HandleEnemyInRange", &TowerDefend::SoulTower::HandleEnemyInRange)
        .Invokes("DetectTowerInRange", "HandleEnemyInRange")
        .Needs(HasUpgradeStates<TowerTypes::Soul>);
    // Blocks have no upgrade stages, so only the footprint is checked.
    platform::Register<TowerDefend::Block>("Block").Base<Tower>().Needs(HasFootprint);
    using Assets::Scripts::Entity::Tower::Trap;
    // The cast picks the Shoot without arguments, as opposed to Tower's version that takes a
    // target. No footprint check is asked for here.
    platform::Register<Trap>("Trap")
        .Base<Tower>()
        .Field("trapType", &Trap::trapType)
        .Op("Shoot", static_cast<void (Trap::*)()>(&Trap::Shoot));
}

void RegisterProjectiles() {
    // The three projectiles below name Bullet as their base, and PauseHandle is listed only here.
    platform::Register<Bullet>("Bullet").Op("PauseHandle", &Bullet::PauseHandle);
    platform::Register<Arrow>("Arrow").Base<Bullet>();
    platform::Register<MagicBall>("MagicBall").Base<Bullet>();
    platform::Register<Mortar>("Mortar").Base<Bullet>();
}

}  // namespace

void RegisterTowerComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so even a call made during registration returns at once. The
    // flag has no lock, so calls should come from one thread.
    done = true;
    RegisterTowers();
    RegisterProjectiles();
}

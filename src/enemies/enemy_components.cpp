/*
 * Describes the enemy components to the platform's registry under string names. The common fields,
 * operations and load check are declared once on Enemy, and the Kind helper links each kind to
 * that base. Kinds add an entry only for what is their own: an animation state their code plays or
 * a minion-spawning operation.
 */
#include "enemies/enemy_components.h"

#include "enemies/dark_wizard.h"
#include "enemies/enemy.h"
#include "enemies/enemy_destroy_delegate.h"
#include "enemies/ghost.h"
#include "enemies/gluton_dragon.h"
#include "enemies/hell_guarder.h"
#include "enemies/minion_spawners.h"
#include "enemies/necromancer.h"
#include "enemies/nightmare_shipper.h"
#include "enemies/plain_kinds.h"
#include "platform/animation/animator.h"
#include "platform/registry/type_builder.h"

namespace {

// The builder's type depends on T, so the word "template" is needed for Base<Enemy> to parse as a
// template call. The builder is returned so that a kind can chain further entries.
template <class T>
platform::TypeBuilder<T> Kind(const char* name) {
    auto type = platform::Register<T>(name);
    type.template Base<Enemy>();
    return type;
}

}  // namespace

void RegisterEnemyComponents() {
    // Makes repeated calls harmless: the first one registers, later ones return before touching
    // the registry.
    static bool done = false;
    if (done) return;
    done = true;
    platform::Register<Enemy>("Enemy")
        .Field("FirstOne", &Enemy::FirstOne)
        .Field("LastOne", &Enemy::LastOne)
        .Field("anim", &Enemy::anim)
        .Field("AutoFindPath", &Enemy::AutoFindPath)
        .Field("speed", &Enemy::speed)
        .Op("RestoreSpeed", &Enemy::RestoreSpeed)
        .Op("RestoreArmor", &Enemy::RestoreArmor)
        .Op("UnStunned", &Enemy::UnStunned)
        .Op("PauseHandle", &Enemy::PauseHandle)
        .Op("OnTowerConstruct", &Enemy::OnTowerConstruct)
        .Op("RotateIntoMoveDirection", &Enemy::RotateIntoMoveDirection)
        .Op("CaculateDamage", &Enemy::CaculateDamage)
        .Op("Heath", &Enemy::Heath)
        .Op("Reward", &Enemy::Reward)
        .Op("CurrentWaypoint", &Enemy::CurrentWaypoint)
        .Invokes("RestoreSpeed", "RestoreArmor", "UnStunned")
        .Needs(&Enemy::CheckLoaded);
    // Registered directly, not through Kind, because it is a separate component on the enemy's
    // entity that Enemy looks up when it calls its listeners.
    platform::Register<EnemyDestroyDelegate>("EnemyDestroyDelegate")
        .Op("DisableGO", &EnemyDestroyDelegate::DisableGO);

    Kind<Runner>("Runner");
    Kind<DarkWarrior>("DarkWarrior");
    Kind<Butcher>("Butcher");
    Kind<Ghost>("Ghost").Needs([](const Enemy& e, std::string& error) {
        return Enemy::HasFirstAnimatorStates(e, {"Invisible"}, error);
    });
    Kind<HellGuarder>("HellGuarder");
    // Checks the first animator found, since the wizard's setters play "Immune" through
    // PlayOnFirstAnimator and not through the anim field.
    Kind<DarkWizard>("DarkWizard").Needs([](const Enemy& e, std::string& error) {
        return Enemy::HasFirstAnimatorStates(e, {"Immune"}, error);
    });
    Kind<Necromancer>("Necromancer").Needs([](const Enemy& e, std::string& error) {
        return Enemy::HasAnimStates(e, {"Run"}, error);
    });
    Kind<UndeadWorm>("UndeadWorm");
    Kind<Shadow>("Shadow");
    Kind<GlutonDragon>("GlutonDragon");
    Kind<Wyvern>("Wyvern");
    Kind<Carrier>("Carrier").Op("SpawnMinions", &Carrier::SpawnMinions).Invokes("SpawnMinions");
    // Adds HellGuarder as a base on top of the Enemy link that Kind has already made.
    Kind<TyrantDragon>("TyrantDragon").Base<HellGuarder>();
    Kind<NightmareShipper>("NightmareShipper").Needs([](const Enemy& e, std::string& error) {
        return Enemy::HasAnimStates(e, {"Dodge"}, error);
    });
    // The name given to Invokes repeats the one given to Op, so a rename has to change both.
    Kind<ImmortalDevil>("ImmortalDevil")
        .Op("SpawnMinions", &ImmortalDevil::SpawnMinions)
        .Invokes("SpawnMinions");
    Kind<Yvern>("Yvern");
    platform::Register<HellGuarderRange>("HellGuarderRange");
}

/*
 * Gives an enemy a chance to rise again after a fatal hit. The hit draws a number that starts
 * either the final death or the revival routine, which takes the body out of play, waits, and then
 * restores collider, animation, health and state.
 */
#include "enemies/necromancer.h"

#include "core/constants.h"
#include "enemies/enemy_kinds.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "platform/random/random.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"

using C = Constants;

void Necromancer::OnEnable() {
    // An earlier use may have ended during the revival wait, with the collider still off.
    if (platform::Collider2D* body = BodyCollider()) body->SetEnabled(true);
    Activate(StatisticsOf(EnemyTypes::Necromancer));
}

void Necromancer::CaculateDamage(int damage) {
    // Without this, hits on the lying body would draw again and start further routines.
    if (health < 1.0f) return;  // dying, or waiting to revive
    TakeLoss(damage);
    if (health >= 1.0f) return;
    enemyState = EnemyStates::Die;
    PlayOnAnim("Dead");
    const int draw = platform::GameRandom().Range(0, 100);
    // The constant itself counts as final: draws 0 to 30 are the death, 31 to 99 the revival.
    if (draw <= C::PERCENT_REVIVE_NECROMANCER) {
        StartDeathRoutine();
    } else {
        StartRoutine("Revive", Revive());
    }
}

platform::Routine Necromancer::Revive() {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    if (ObjectPooler* pool =
            pools != nullptr ? pools->necromanceReviveEffectPooler.Get() : nullptr) {
        if (platform::Entity* effect = pool->GetPooledObject()) {
            effect->SetPosition(GetEntity().Position());
            effect->SetActive(true);
        }
    }
    if (platform::Collider2D* body = BodyCollider()) body->SetEnabled(false);
    CallDestroyListeners();
    co_await platform::WaitForSeconds{C::REVIVE_WAIT_TIME_NECROMANCER};
    if (platform::Collider2D* body = BodyCollider()) body->SetEnabled(true);
    PlayOnAnim("Run");
    // Must come before the damage call below, which returns at once while health is under 1.
    health = C::HEATH_NECROMANCER;  // without the wave growth
    enemyState = EnemyStates::Run;
    CaculateDamage(0);  // refreshes the health bar
}

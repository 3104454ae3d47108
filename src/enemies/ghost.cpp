#include "enemies/ghost.h"

#include "core/constants.h"
#include "enemies/enemy_kinds.h"
#include "platform/colliders/colliders.h"

using C = Constants;

void Ghost::OnEnable() {
    if (platform::Collider2D* body = BodyCollider()) body->SetEnabled(true);
    Activate(StatisticsOf(EnemyTypes::Ghost));
}

void Ghost::CaculateDamage(int damage) {
    TakeLoss(damage);
    if (health < 1.0f) {
        // Unlike the common damage, the listeners hear of the death only at deactivation.
        enemyState = EnemyStates::Die;
        if (!isDestroyed) StartDeathRoutine();
        PlayOnAnim("Dead");
        return;
    }
    // Every hit starts its own routine, also while already invisible; each ends 3 s after its hit.
    StartRoutine("Invisible", Invisible());
}

platform::Routine Ghost::Invisible() {
    if (platform::Collider2D* body = BodyCollider()) body->SetEnabled(false);
    PlayOnFirstAnimator("Invisible");
    CallDestroyListeners();
    co_await platform::WaitForSeconds{C::INVISIBLE_WAIT_TIME_GHOST};
    if (platform::Collider2D* body = BodyCollider()) body->SetEnabled(true);
}

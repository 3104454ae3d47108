#include "skills/meteor_burning_ground.h"

#include "core/constants.h"
#include "enemies/enemy.h"
#include "platform/entity/entity.h"

void MeteorBurningGround::Awake() {
    damage = Constants::TRAP_DAMAGE;
}

void MeteorBurningGround::DoSkill() {
    ticks = 0;
    RefreshRange();
    InvokeRepeating("Burn", 1.0f, 1.0f);
}

void MeteorBurningGround::Burn() {
    // Enemies keep burning while they stay on the fire, so their listeners stay too.
    for (platform::Entity* enemy : EnemiesNow()) {
        auto* target = enemy->ActiveInHierarchy() ? enemy->GetComponent<Enemy>() : nullptr;
        if (target != nullptr) target->CaculateDamage(damage);
    }
    if (++ticks >= BURN_SECONDS) {
        CancelInvoke("Burn");
        GetEntity().Destroy();
    }
}

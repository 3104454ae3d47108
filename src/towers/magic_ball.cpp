/*
 * Flies a pooled ball to its target and settles the hit. The multipliers are read on enabling, so
 * the tower must set them first; Arrive then deals the damage and deactivates the ball.
 */
#include "towers/magic_ball.h"

#include <string>

#include "core/constants.h"
#include "platform/animation/animator.h"
#include "platform/entity/entity.h"
#include "towers/battle_links.h"

namespace {
constexpr float ICE_BALL_SLOW = 0.8f;
}

void MagicBall::OnEnable() {
    Bullet::OnEnable();
    speed = Constants::MAGIC_BALL_SPEED * speedMultiplier;
    damage = static_cast<int>(damageMultiplier * static_cast<float>(Constants::MAGIC_BALL_DAMAGE));
}

void MagicBall::OnDisable() {
    Bullet::OnDisable();
    // MagicTower::Shoot sets IceBall but never clears it, so without this reset a reused ball
    // would go on slowing enemies.
    IceBall = false;
    ignoresArmor = false;
}

void MagicBall::Update() {
    if (MoveToTarget()) Arrive();
}

void MagicBall::Arrive() {
    if (platform::Entity* hit = LiveTarget()) {
        if (Enemy* enemy = EnemyOf(*hit)) {
            if (IceBall) enemy->SetSpeedMultiply(ICE_BALL_SLOW);
            enemy->CaculateDamage(
                ignoresArmor ? TowerDefend::ArmorPiercingDamage(damage, enemy->Armor()) : damage);
        }
        ShowHitEffect(hit->Position());
    }
    // Reached without a live target too: such a ball ends with no damage and no hit effect.
    GetEntity().SetActive(false);
}

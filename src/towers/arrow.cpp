/*
 * Flies an arrow to its target and applies the hit. Activation fixes speed and damage from the
 * multipliers, each update turns and moves the arrow through Bullet, and arrival strikes the enemy
 * and deactivates the arrow.
 */
#include "towers/arrow.h"

#include <array>
#include <string>

#include "core/constants.h"
#include "platform/animation/animator.h"
#include "platform/entity/entity.h"
#include "towers/battle_links.h"

namespace {
constexpr float FROZEN_LEVEL1_SLOW = 0.7f;
constexpr float FROZEN_LEVEL2_SLOW = 0.4f;
constexpr float FIRE_LEVEL1_ARMOR_BURN = 4.0f;
constexpr float FIRE_LEVEL2_ARMOR_BURN = 8.0f;

// The arrow kind's status effect, before the damage so that a fire arrow meets
// lowered armour.
void Inflict(ArrowTypes kind, Enemy& enemy) {
    switch (kind) {
        case ArrowTypes::FrozenLevel1:
            enemy.SetSpeedMultiply(FROZEN_LEVEL1_SLOW);
            break;
        case ArrowTypes::FrozenLevel2:
            enemy.SetSpeedMultiply(FROZEN_LEVEL2_SLOW);
            break;
        case ArrowTypes::FireLevel1:
            // Taken off the armour the enemy has now, so 10 is set to 6.
            enemy.SetArmor(enemy.Armor() - FIRE_LEVEL1_ARMOR_BURN);
            break;
        case ArrowTypes::FireLevel2:
            enemy.SetArmor(enemy.Armor() - FIRE_LEVEL2_ARMOR_BURN);
            break;
        case ArrowTypes::Normal:
            break;
    }
}
}  // namespace

void Arrow::OnEnable() {
    Bullet::OnEnable();
    speed = Constants::ARROW_SPEED * speedMultiplier;
    // The multipliers must be written before activation, since later changes are not picked up.
    // The fraction is dropped: 7.5 becomes 7.
    damage = static_cast<int>(damageMultiplier * static_cast<float>(Constants::ARROW_DAMAGE));
}

void Arrow::OnDisable() {
    Bullet::OnDisable();
    // Without this, a reused arrow would keep its last fire or frost kind.
    arrowType = ArrowTypes::Normal;
}

void Arrow::Update() {
    BulletPointToTarget();
    if (MoveToTarget()) Arrive();
}

void Arrow::Arrive() {
    // When the target is gone or inactive, the arrow ends its flight with no effect, damage or
    // spray.
    if (platform::Entity* hit = LiveTarget()) {
        if (Enemy* enemy = EnemyOf(*hit)) {
            Inflict(arrowType, *enemy);
            enemy->CaculateDamage(damage);
        }
        ShowHitEffect(hit->Position());
    }
    GetEntity().SetActive(false);
}

/*
 * Adds self-healing to the common enemy: a hit that leaves a wound starts a routine that adds
 * health once a second until it is full. The isHealing flag links the parts, since a hit raises
 * it, full health or deactivation lowers it, and while it is up no second routine starts.
 */
#include "enemies/gluton_dragon.h"

#include <algorithm>

#include "core/constants.h"
#include "enemies/enemy_kinds.h"
#include "platform/animation/animator.h"
#include "platform/entity/entity.h"

using C = Constants;

namespace {
constexpr std::size_t HEALING_EFFECT = 2;
}

void GlutonDragon::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Glutondragon));
}

void GlutonDragon::OnDisable() {
    // The entity is reused, and with the flag still up its next wound would start no healing.
    isHealing = false;
    ShowHealing(false);
    Enemy::OnDisable();
}

void GlutonDragon::CaculateDamage(int damage) {
    Enemy::CaculateDamage(damage);
    // Exactly 1 health does not start healing, nor does a hit that leaves the health full.
    if (isHealing || !(1.0f < health && health < maxHealth)) return;
    isHealing = true;
    ShowHealing(true);
    StartRoutine("Healing", Healing());
}

platform::Routine GlutonDragon::Healing() {
    while (isHealing) {
        co_await platform::WaitForSeconds{1.0};
        // With 200 as the maximum, 190 becomes 200 and not 210.
        health = std::min(health + C::AMOUNT_HEALTH_REGENARATE_GLUTONDRAGON, maxHealth);
        RefreshHealthBar();
        if (health >= maxHealth) {
            isHealing = false;
            ShowHealing(false);
        }
    }
}

void GlutonDragon::ShowHealing(bool on) {
    platform::Entity* effect = GetEntity().Child(HEALING_EFFECT);
    if (effect == nullptr) return;
    effect->SetActive(on);
    if (!on) return;
    if (auto* animator = effect->GetComponent<platform::Animator>()) animator->Play("Heal");
}

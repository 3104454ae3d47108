/*
 * Hurts the enemies standing on a trap at a steady interval and adds the effect of the trap's
 * kind. The trigger callbacks keep enemiesInRange up to date, Update decides when a tick is due
 * and Shoot applies it. A destroy listener set on entry covers enemies that vanish without walking
 * out.
 */
#include "towers/trap.h"

#include "core/constants.h"
#include "core/strings.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "platform/ui/sprite_renderer.h"
#include "towers/battle_links.h"

namespace Assets::Scripts::Entity::Tower {

namespace {
constexpr platform::Color POISON_GREEN{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void Trap::OnTriggerRoom(std::size_t colliders) {
    TowerDefend::Tower::OnTriggerRoom(colliders);
    // Gives the tick's copy the same room, so Shoot needs no allocation while no more than this
    // many enemies are inside.
    tick_.reserve(colliders);
}

void Trap::Update() {
    if (enemiesInRange.empty()) return;
    // Elapsed time is scaled, so a multiplier of 2 halves the wait. lastShotTime stands still
    // while the trap is empty; after a long quiet spell the first enemy is therefore hit at the
    // next update.
    if ((Now() - lastShotTime) * attackSpeedMultiplier >
        static_cast<float>(Constants::TRAP_WAIT_TIME)) {
        lastShotTime = Now();
        Shoot();
    }
}

void Trap::Shoot() {
    // A hit that kills drops the enemy from the list, so the tick walks a copy.
    tick_.assign(enemiesInRange.begin(), enemiesInRange.end());
    for (const platform::EntityRef& ref : tick_) {
        platform::Entity* e = ref.Get();
        Enemy* enemy = e != nullptr ? EnemyOf(*e) : nullptr;
        if (enemy == nullptr) continue;
        enemy->CaculateDamage(Constants::TRAP_DAMAGE);
        if (trapType == TrapType::Ice) enemy->SetSpeedMultiply(Constants::ICE_TRAP_FREEZE);
        if (trapType == TrapType::Fire) {
            // Starts from the armour the enemy has now, so the loss adds up over the ticks it
            // spends inside.
            enemy->SetArmor(enemy->Armor() - static_cast<float>(Constants::FIRE_TRAP_AMOR_PIERCE));
        }
    }
    // Drops the references but keeps the vector's capacity for the next tick.
    tick_.clear();
}

void Trap::OnTriggerEnter2D(platform::Collider2D& other) {
    platform::Entity& entity = other.GetEntity();
    if (!entity.CompareTag(Strings::ENEMY)) return;
    enemiesInRange.push_back(entity.Ref());
    if (trapType == TrapType::Poison) TintSprite(entity, true);
    TowerDefend::ListenEnemyDestroy<&TowerDefend::Tower::OnEnemyDestroy>(
        entity, static_cast<TowerDefend::Tower&>(*this));
}

void Trap::OnTriggerExit2D(platform::Collider2D& other) {
    platform::Entity& entity = other.GetEntity();
    if (!entity.CompareTag(Strings::ENEMY)) return;
    // Leaving uses the same removal as dying. The listener is then withdrawn with the same handler
    // and Tower reference that were used on entry.
    OnEnemyDestroy(entity);
    if (trapType == TrapType::Poison) TintSprite(entity, false);
    TowerDefend::UnlistenEnemyDestroy<&TowerDefend::Tower::OnEnemyDestroy>(
        entity, static_cast<TowerDefend::Tower&>(*this));
}

// Colours the sprite on the enemy's child 0; an enemy without that child or renderer is left as it
// is.
void Trap::TintSprite(platform::Entity& enemy, bool green) const {
    platform::Entity* sprite = enemy.Child(0);
    auto* renderer = sprite != nullptr ? sprite->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (renderer != nullptr) renderer->color = green ? POISON_GREEN : WHITE;
}

}  // namespace Assets::Scripts::Entity::Tower

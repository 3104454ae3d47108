/*
 * Tracks the enemies inside a guarder's range and damages them when the guarder is deactivated.
 * The trigger on the child passes its reports up: an entering enemy is listed and given a destroy
 * listener, and a leaving one loses both. An enemy that dies in range drops out of the list
 * through that listener. On deactivation the common clean-up runs first, then the explosion, and
 * the list is emptied last because the explosion reads it.
 */
#include "enemies/hell_guarder.h"

#include <algorithm>

#include "core/constants.h"
#include "enemies/enemy_destroy_delegate.h"
#include "enemies/enemy_kinds.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"

using C = Constants;

void HellGuarder::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Hellguarder));
}

void TyrantDragon::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Tyrantdragon));
}

void HellGuarder::OnRangeEnter(platform::Collider2D& other) {
    platform::Entity& enemy = other.GetEntity();
    if (!enemy.CompareTag("Enemy")) return;
    enemiesInRange.push_back(enemy.Ref());
    if (auto* listeners = enemy.GetComponent<EnemyDestroyDelegate>()) {
        // Without this listener an enemy that goes back to its pool inside the range would stay
        // listed. The listener must name the same method and object as the one removed on exit, or
        // the removal finds nothing.
        listeners->Add(EnemyDelegate::Of<&HellGuarder::OnEnemyDestroy>(*this));
    }
}

void HellGuarder::OnRangeExit(platform::Collider2D& other) {
    platform::Entity& enemy = other.GetEntity();
    if (!enemy.CompareTag("Enemy")) return;
    OnEnemyDestroy(enemy);
    if (auto* listeners = enemy.GetComponent<EnemyDestroyDelegate>()) {
        listeners->Remove(EnemyDelegate::Of<&HellGuarder::OnEnemyDestroy>(*this));
    }
}

void HellGuarder::OnEnemyDestroy(platform::Entity& enemy) {
    auto it = std::find(enemiesInRange.begin(), enemiesInRange.end(), enemy.Ref());
    // The enemy may be gone from the list already: a ghost turning invisible calls its listeners
    // while it still stands in the range.
    if (it != enemiesInRange.end()) enemiesInRange.erase(it);
}

void HellGuarder::OnRangeRoom(std::size_t colliders) {
    // Both lists get room up front, so neither entering enemies nor the copy made by the explosion
    // allocates while the count stays within it.
    enemiesInRange.reserve(colliders);
    victims_.reserve(colliders);
}

void HellGuarder::OnDisable() {
    Enemy::OnDisable();
    // A guarder destroyed with its world (quitting) has no battlefield left to hurt.
    if (!GetEntity().IsDestroyPending()) Explode();
    // The range child passes on no exits while the guarder is inactive, so entries left here would
    // still be listed at its next use.
    enemiesInRange.clear();
}

void HellGuarder::Explode() {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    // The effect is only a picture: without a pool or a free entity the damage is still dealt.
    if (ObjectPooler* pool = pools != nullptr ? pools->hellGuardExplodePooler.Get() : nullptr) {
        if (platform::Entity* effect = pool->GetPooledObject()) {
            effect->SetPosition(GetEntity().Position());
            effect->SetActive(true);
        }
    }
    // Kills during the explosion take their victims out of the list; the others are still hit.
    victims_.assign(enemiesInRange.begin(), enemiesInRange.end());
    for (const platform::EntityRef& ref : victims_) {
        platform::Entity* victim = ref.Get();
        // A victim may have been destroyed or deactivated by an earlier hit of this same loop.
        if (victim == nullptr || !victim->ActiveInHierarchy()) continue;
        // The call is virtual, so each victim answers in its own way: a nightmare shipper may
        // dodge the blast and a ghost that survives it turns invisible.
        if (Enemy* enemy = EnemyOf(*victim)) enemy->CaculateDamage(C::EXPLODE_DAMAGE_HELLGUARD);
    }
    // Clearing keeps the reserved room for the next explosion.
    victims_.clear();
}

HellGuarder* HellGuarderRange::Guarder() const {
    platform::Entity* parent = GetEntity().Parent();
    return parent != nullptr ? parent->GetComponent<HellGuarder>() : nullptr;
}

void HellGuarderRange::OnTriggerEnter2D(platform::Collider2D& other) {
    // A pooled or disabled guarder ignores the report, so its list does not fill up while it is
    // out of play.
    if (HellGuarder* guarder = Guarder(); guarder != nullptr && guarder->IsActiveAndEnabled())
        guarder->OnRangeEnter(other);
}

void HellGuarderRange::OnTriggerExit2D(platform::Collider2D& other) {
    if (HellGuarder* guarder = Guarder(); guarder != nullptr && guarder->IsActiveAndEnabled())
        guarder->OnRangeExit(other);
}

void HellGuarderRange::OnTriggerRoom(std::size_t colliders) {
    // Told whether or not the guarder is in play: its lists are made ready while pooled.
    if (HellGuarder* guarder = Guarder()) guarder->OnRangeRoom(colliders);
}

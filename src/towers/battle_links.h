#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_destroy_delegate.h"
#include "platform/entity/entity.h"
#include "platform/math/vec.h"
#include "pools/object_pooler_manager.h"
#include "waves/wave_manager.h"

class ObjectPooler;

// The few doors from towers, projectiles and traps to the rest of the game: the
// level's wave manager and HUD, the pools, and the enemy's damage, status
// setters and destroy listeners.
namespace TowerDefend {

void ShowAlert(const std::string& text);
// A full rescan of the level's path grid, so freed cells count again.
void RescanPathGrid();
// Takes an effect from its pool, places it and shows it; it hides itself.
void ShowPooledEffect(platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*pool,
                      platform::Vec3 position);
bool IsUpgradeBought(int index);
// The shop's bought-upgrade flags; empty without a controller.
std::span<const bool> BoughtUpgrades();
// A uniformly random integer in [0, 99] from the game's one generator.
int RollPercent();

// Removes the first occurrence, if any.
inline void EraseFirst(std::vector<platform::EntityRef>& list, platform::EntityRef item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

template <auto Method, class T>
void ListenEnemyDestroy(platform::Entity& enemy, T& listener) {
    if (auto* listeners = enemy.GetComponent<EnemyDestroyDelegate>()) {
        listeners->Add(EnemyDelegate::Of<Method>(listener));
    }
}

template <auto Method, class T>
void UnlistenEnemyDestroy(platform::Entity& enemy, T& listener) {
    if (auto* listeners = enemy.GetComponent<EnemyDestroyDelegate>()) {
        listeners->Remove(EnemyDelegate::Of<Method>(listener));
    }
}

// Damage that ignores armour, still dealt through the enemy's own damage
// operation: the smallest amount that the armour brings down to `damage` (or
// more, for armour that would take everything).
int ArmorPiercingDamage(int damage, float armor);

}  // namespace TowerDefend

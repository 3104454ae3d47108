/*
 * Gives a spawned enemy its route, its flags and the wave manager's destroy listener, skipping a
 * step when the entity lacks the component it needs.
 */
#include "waves/enemy_link.h"

#include "enemies/enemy.h"
#include "enemies/enemy_destroy_delegate.h"
#include "platform/entity/entity.h"
#include "waves/wave_manager.h"

// What the wave manager's spawning sets on an enemy, defined beside the enemy classes.

void PrepareEnemy(platform::Entity& enemy,
                  std::shared_ptr<const std::vector<platform::Vec3>> waypoints, bool autoFindPath) {
    Enemy* e = EnemyOf(enemy);
    if (e == nullptr) return;
    // Only the shared pointer is moved; the points are not copied, so many enemies can walk one
    // array.
    e->SetWaypoints(std::move(waypoints));
    e->AutoFindPath = autoFindPath;
}

void MarkFirstOne(platform::Entity& enemy) {
    if (Enemy* e = EnemyOf(enemy)) e->FirstOne = true;
}

void ListenForDestroy(platform::Entity& enemy, WaveManager& manager) {
    if (auto* listeners = enemy.GetComponent<EnemyDestroyDelegate>()) {
        // Adding does not look for duplicates: a second call for the same enemy makes the manager
        // hear of its destruction twice.
        listeners->Add(EnemyDelegate::Of<&WaveManager::OnEnemyDestroy>(manager));
    }
}

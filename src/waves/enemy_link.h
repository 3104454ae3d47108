#pragma once

#include <memory>
#include <vector>

#include "platform/math/vec.h"

namespace platform {
class Entity;
}
class WaveManager;

// What spawning sets on an enemy entity, kept apart so the wave manager's files need not know
// the enemy classes. An entity without an Enemy component is left as it is.
void PrepareEnemy(platform::Entity& enemy,
                  std::shared_ptr<const std::vector<platform::Vec3>> waypoints, bool autoFindPath);
void MarkFirstOne(platform::Entity& enemy);
// Adds the manager's OnEnemyDestroy to the enemy's destroy listeners.
void ListenForDestroy(platform::Entity& enemy, WaveManager& manager);

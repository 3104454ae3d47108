/*
 * Turns the enemies in play into a JSON array by walking the current world once and adding one
 * object for each.
 */
#include "enemies/enemy_snapshot.h"

#include <string>

#include "enemies/enemy.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"

nlohmann::json EnemiesSnapshot() {
    nlohmann::json list = nlohmann::json::array();
    platform::World* world = platform::World::Current();
    // Without a world the answer is an empty array, not null, so a reader can loop over it either
    // way.
    if (world == nullptr) return list;
    world->EachOf<Enemy>([&list](Enemy& enemy) {
        // Pooled enemies waiting for reuse are still in the world but inactive.
        if (!enemy.IsActiveAndEnabled()) return;
        const platform::Vec3 at = enemy.GetEntity().Position();
        // Armour and speed factor are the current values, so a running status effect shows in
        // them.
        list.push_back({{"kind", std::string(enemy.KindName())},
                        {"pos", {at.x, at.y}},
                        {"health", enemy.Heath()},
                        {"maxHealth", enemy.MaxHealth()},
                        {"armor", enemy.Armor()},
                        {"speedMultiply", enemy.SpeedMultiply()},
                        {"stunned", enemy.IsStunned()},
                        {"state", std::string(NameOf(enemy.State()))}});
    });
    return list;
}

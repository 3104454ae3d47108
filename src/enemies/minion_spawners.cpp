/*
 * Lets two enemy kinds send out rows of smaller enemies on a repeating timer. Activation writes
 * the statistics and starts the timer, which calls the spawning method by its name. Both kinds
 * share one function that takes the number of minions and a function choosing the kind, draws the
 * minions from the pools and sets them on the spawner's route.
 */
#include "enemies/minion_spawners.h"

#include <array>

#include "core/constants.h"
#include "enemies/enemy_kinds.h"
#include "platform/animation/animator.h"
#include "platform/entity/entity.h"
#include "platform/random/random.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"

using C = Constants;

namespace {

constexpr float MINION_SPACING = 0.2f;
constexpr float FIRST_SPAWN_SECONDS = 5.0f;

EnemyTypes DrawFlyingMinion() {
    static constexpr std::array<EnemyTypes, 3> kinds{EnemyTypes::Wyvern, EnemyTypes::Shadow,
                                                     EnemyTypes::Glutondragon};
    // The draw gives 0, 1 or 2, so its upper bound must change together with the number of kinds
    // in the array.
    return kinds[static_cast<std::size_t>(platform::GameRandom().Range(0, 3))];
}

EnemyTypes UndeadWormMinion() {
    return EnemyTypes::UndeadWorm;
}

// One run of the repeating call: nothing while paused, otherwise "Spawn" on child 0 and the row.
void SpawnRow(Enemy& spawner, int count, EnemyTypes (*kindOf)()) {
    // A run that falls into a pause is dropped, not made up for later.
    if (spawner.isPause) return;
    platform::Entity& self = spawner.GetEntity();
    if (platform::Entity* body = self.Child(0)) {
        if (auto* animator = body->GetComponent<platform::Animator>()) animator->Play("Spawn");
    }
    const platform::Vec3 at = self.Position();
    for (int i = 0; i < count; ++i) {
        // The kind is chosen anew for each place in the row, so the two minions of a carrier can
        // differ.
        ObjectPooler* pool = PoolOf(kindOf());
        platform::Entity* minion = pool != nullptr ? pool->GetPooledObject() : nullptr;
        Enemy* enemy = minion != nullptr ? EnemyOf(*minion) : nullptr;
        if (enemy == nullptr) continue;  // a template without an enemy: nothing to spawn
        // The route is set before activation, so it is there when the minion's own start-up code
        // runs.
        enemy->SetWaypoints(spawner.waypoints);
        minion->SetActive(true);
        // Waypoint and position are written after activation, so nothing the start-up sets can
        // replace them. With the same waypoint index, the minion heads for the same point as its
        // spawner.
        enemy->currentWaypoint = spawner.currentWaypoint;
        // A row of five stands at 0, -0.2, -0.4, -0.6 and -0.8 from the spawner's x; the first one
        // stands on the spawner itself.
        minion->SetPosition(at +
                            platform::Vec3{-MINION_SPACING * static_cast<float>(i), 0.0f, 0.0f});
    }
}

}  // namespace

void Carrier::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Carrier));
    InvokeRepeating("SpawnMinions", FIRST_SPAWN_SECONDS,
                    static_cast<float>(C::CARIER_SPAWN_MINION_INTERVAL));
}

void Carrier::SpawnMinions() {
    SpawnRow(*this, 2, DrawFlyingMinion);
}

void ImmortalDevil::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Immortaldevil));
    InvokeRepeating("SpawnMinions", FIRST_SPAWN_SECONDS,
                    C::TIME_BETWEEN_SPAWN_MINIONS_IMMORTALDEVIL);
}

void ImmortalDevil::SpawnMinions() {
    SpawnRow(*this, 5, UndeadWormMinion);
}

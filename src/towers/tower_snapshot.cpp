/*
 * Builds the JSON state of towers, traps and projectiles by reading live entities. Towers and
 * projectiles are reached through object pools, whose lists also hold idle objects, so each entry
 * is filtered by its active state; traps are looked up in the current world instead. A missing
 * pool or world still gives a well-formed result: an empty array or a count of zero.
 */
#include <array>
#include <string>

#include "core/enums.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "towers/tower.h"
#include "towers/towers.h"
#include "towers/trap.h"

namespace {

using nlohmann::json;
using PoolField = platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*;

// The member pointer lets one helper serve every pool of the manager. A missing manager and an
// unset pool both come back as null, so callers need a single check.
const ObjectPooler* PoolAt(PoolField field) {
    const ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    return pools != nullptr ? (pools->*field).Get() : nullptr;
}

// Writes x and y only; the z coordinate is dropped.
json Position(const platform::Entity& e) {
    const platform::Vec3 p = e.Position();
    return json::array({p.x, p.y});
}

int ActiveCount(PoolField field) {
    const ObjectPooler* pool = PoolAt(field);
    if (pool == nullptr) return 0;
    int count = 0;
    // A reference whose entity is gone is skipped, and so is an object waiting for reuse: a pool
    // of 10 arrows with 3 active in the hierarchy counts 3.
    for (const platform::EntityRef& ref : pool->Objects()) {
        const platform::Entity* e = ref.Get();
        if (e != nullptr && e->ActiveInHierarchy()) ++count;
    }
    return count;
}

}  // namespace

json TowersSnapshot() {
    // The output is grouped by kind in this order and, within a kind, follows pool order rather
    // than building order. A kind left out of this list would not appear in the snapshot.
    static constexpr std::array<TowerTypes, 6> KINDS{TowerTypes::Normal,    TowerTypes::Canon,
                                                     TowerTypes::LongRange, TowerTypes::Magic,
                                                     TowerTypes::Soul,      TowerTypes::Block};
    json towers = json::array();
    for (TowerTypes kind : KINDS) {
        const ObjectPooler* pool = PoolOf(kind);
        if (pool == nullptr) continue;
        for (const platform::EntityRef& ref : pool->Objects()) {
            const platform::Entity* e = ref.Get();
            const auto* tower = e != nullptr ? e->GetComponent<TowerDefend::Tower>() : nullptr;
            // A tower being dragged has its component disabled: it is not placed yet.
            if (tower == nullptr || !tower->IsActiveAndEnabled()) continue;
            towers.push_back({{"towerType", std::string(NameOf(tower->towerType))},
                              {"level", tower->level},
                              {"pos", Position(*e)},
                              {"cost", tower->Cost()},
                              {"damageMultiplier", tower->FiringDamageMultiplier()},
                              {"attackSpeedMultiplier", tower->FiringSpeedMultiplier()},
                              {"range", tower->RangeRadius()}});
        }
    }
    return towers;
}

json TrapsSnapshot() {
    using Assets::Scripts::Entity::Tower::Trap;
    json traps = json::array();
    if (platform::World::Current() == nullptr) return traps;
    platform::World::Current()->EachOf<Trap>([&traps](const Trap& trap) {
        if (!trap.IsActiveAndEnabled()) return;
        traps.push_back({{"trapType", std::string(NameOf(trap.trapType))},
                         {"pos", Position(trap.GetEntity())}});
    });
    return traps;
}

json ProjectilesSnapshot() {
    // The three keys are present even when a pool is missing, because ActiveCount then returns 0.
    return {{"arrows", ActiveCount(&ObjectPoolerManager::arrowPooler)},
            {"magicBalls", ActiveCount(&ObjectPoolerManager::magicBallPooler)},
            {"mortars", ActiveCount(&ObjectPoolerManager::mortarPooler)}};
}

/*
 * Folds the state of a running battle into one 64-bit number, so two runs can be compared by a
 * single value. BattleStateHash feeds one Hasher with the clock, the random generator and the wave
 * manager's fields, then with the entities and building spots. Each entity is first hashed by a
 * Hasher of its own, and those results go through shared scratch lists into the main one in sorted
 * order. The order of the steps and of the fields is part of the result: moving, adding or
 * dropping one changes the hash of the same battle.
 */
#include "game/state_hash.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/game_controller.h"
#include "enemies/enemy.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/random/random.h"
#include "platform/time/game_time.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "towers/tower.h"
#include "towers/trap.h"
#include "waves/wave_manager.h"

namespace {

// FNV-1a over the values' bytes; floats by their bit patterns, so any difference shows.
class Hasher {
public:
    // Takes the bytes from the lowest up by shifting, so the machine's byte order has no effect.
    // Eight rounds run whatever the size of the value: 0x0102 goes in as 02, 01 and six zero
    // bytes, and each zero byte still multiplies the hash.
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFFU)) * PRIME;
        }
    }
    // Negative numbers are sign-extended: -1 goes in as eight 0xFF bytes.
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    // Values that compare equal can still differ here: 0.0f and -0.0f have the bits 0x00000000 and
    // 0x80000000.
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    void Add(std::string_view text) {
        // The step through unsigned char gives characters above 127 the same value whether or not
        // char is signed on the platform.
        for (char c : text) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
        // The length closes the text, so neighbouring texts cannot run together: "ab", "c" goes in
        // as a, b, 2, c, 1 but "a", "bc" as a, 1, b, c, 2.
        Add(static_cast<std::uint64_t>(text.size()));
    }
    // Only x and y count; a difference in depth alone does not show.
    void Add(const platform::Vec3& p) {
        Add(p.x);
        Add(p.y);
    }
    // A list whose order does not count: each item hashed alone, combined sorted (in place).
    void AddSorted(std::vector<std::uint64_t>& items) {
        std::sort(items.begin(), items.end());
        // The count goes in before the items, so an empty list still changes the hash and an item
        // cannot pass from one list to the next: no enemies and one tower gives 0, 1, t, while one
        // enemy and no towers gives 1, t, 0.
        Add(static_cast<std::uint64_t>(items.size()));
        for (std::uint64_t item : items) Add(item);
    }
    std::uint64_t Value() const { return hash_; }

private:
    static constexpr std::uint64_t PRIME = 0x100000001b3ULL;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void AddWaves(Hasher& h, const WaveManager& w) {
    h.Add(w.level);
    h.Add(w.health);
    h.Add(w.money);
    h.Add(w.mana);
    h.Add(w.currentWave);
    h.Add(w.tempCurrentWay);
    h.Add(w.lastCompetedWaveTime);
    h.Add(w.waveCompleteHandle);
    h.Add(w.towerBuildedCount);
    h.Add(w.Block);
    // Only the length is taken here; the enemies themselves are hashed in AddBattlefield.
    h.Add(static_cast<int>(w.enemiesList.size()));
    // Waves and groups go in by their place in the lists, so here, unlike in AddSorted, order
    // matters.
    for (const Wave& wave : w.waves) {
        for (const EnemyType& group : wave.enemyTypes) {
            h.Add(group.spawnedEnemy);
            h.Add(group.lastSpawnedTime);
            h.Add(group.hasSpawned);
        }
    }
}

std::uint64_t EnemyHash(const Enemy& e) {
    // A fresh Hasher makes the result depend on this enemy alone, which is what lets the caller
    // sort the results.
    Hasher h;
    h.Add(e.KindName());
    h.Add(e.GetEntity().Position());
    h.Add(e.health);
    h.Add(e.maxHealth);
    h.Add(e.armor);
    h.Add(e.speed);
    h.Add(e.speedMultiply);
    h.Add(e.isArmorReduced);
    h.Add(e.isSpeedReduced);
    h.Add(e.Stunning);
    h.Add(e.stunnedTime);
    h.Add(static_cast<int>(e.enemyState));
    h.Add(e.currentWaypoint);
    return h.Value();
}

std::uint64_t TowerHash(const TowerDefend::Tower& t) {
    Hasher h;
    h.Add(static_cast<int>(t.towerType));
    h.Add(t.level);
    h.Add(t.GetEntity().Position());
    h.Add(t.damageMultiplier);
    h.Add(t.attackSpeedMultiplier);
    h.Add(t.FiringDamageMultiplier());
    h.Add(t.FiringSpeedMultiplier());
    h.Add(t.range);
    h.Add(t.lastShotTime);
    h.Add(t.Cost());
    return h.Value();
}

std::uint64_t TrapHash(const Assets::Scripts::Entity::Tower::Trap& t) {
    Hasher h;
    // Two traps of one type on the same point hash alike; both stay in the list, so two still
    // differ from one.
    h.Add(static_cast<int>(t.trapType));
    h.Add(t.GetEntity().Position());
    return h.Value();
}

// The item hashes of the lists, kept from hash to hash: a record takes one every second, and
// once the lists have grown to the crowd it allocates nothing.
struct ItemLists {
    std::vector<std::uint64_t> enemies;
    std::vector<std::uint64_t> towers;
    std::vector<std::uint64_t> traps;
    // Used for one projectile pool after another, and emptied before each.
    std::vector<std::uint64_t> flying;
};

ItemLists& Scratch() {
    // One set serves every call, so only one battle hash may be in the making at a time.
    static ItemLists lists;
    return lists;
}

// Every enemy, tower and trap active in the scene.
void AddBattlefield(Hasher& h) {
    using Assets::Scripts::Entity::Tower::Trap;
    std::vector<std::uint64_t>& enemies = Scratch().enemies;
    std::vector<std::uint64_t>& towers = Scratch().towers;
    std::vector<std::uint64_t>& traps = Scratch().traps;
    // Clearing drops the items of the last hash but keeps the vectors' memory for this one.
    enemies.clear();
    towers.clear();
    traps.clear();
    const platform::World& world = platform::GetEngine().GetWorld();
    world.EachOf<Enemy>([&](const Enemy& enemy) {
        if (enemy.IsActiveAndEnabled()) enemies.push_back(EnemyHash(enemy));
    });
    // A trap is a kind of tower, and counts as a trap only.
    world.EachOf<Trap>([&](const Trap& trap) {
        if (trap.IsActiveAndEnabled()) traps.push_back(TrapHash(trap));
    });
    world.EachOf<TowerDefend::Tower>([&](const TowerDefend::Tower& tower) {
        // A tower still being dragged is active but has its component disabled by
        // DraggingTower::TakeTower, so it joins the hash only once it is placed.
        if (tower.IsActiveAndEnabled() && platform::ComponentCast<Trap>(&tower) == nullptr)
            towers.push_back(TowerHash(tower));
    });
    h.AddSorted(enemies);
    h.AddSorted(towers);
    h.AddSorted(traps);
}

// Arrows, magic balls and shells in flight, by position.
void AddProjectiles(Hasher& h) {
    using PoolField = platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*;
    static constexpr std::array<PoolField, 3> POOLS{&ObjectPoolerManager::arrowPooler,
                                                    &ObjectPoolerManager::magicBallPooler,
                                                    &ObjectPoolerManager::mortarPooler};
    const ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    // Walked in place of a missing pool, which therefore adds a count of 0, just as a pool with
    // nothing in flight does.
    static const std::vector<platform::EntityRef> NONE;
    std::vector<std::uint64_t>& flying = Scratch().flying;
    for (PoolField field : POOLS) {
        flying.clear();
        const ObjectPooler* pool = pools != nullptr ? (pools->*field).Get() : nullptr;
        // Both sides references: the pool's list is walked where it is, not copied.
        for (const platform::EntityRef& ref : pool != nullptr ? pool->Objects() : NONE) {
            const platform::Entity* e = ref.Get();
            // Inactive objects wait in the pool for reuse and are not in flight.
            if (e == nullptr || !e->ActiveInHierarchy()) continue;
            Hasher one;
            one.Add(e->Position());
            flying.push_back(one.Value());
        }
        h.AddSorted(flying);
    }
}

// Which building spots are free (a spot is hidden while a tower stands on it).
void AddPlacements(Hasher& h) {
    const platform::Entity* holders = platform::GetEngine().GetWorld().Find("PlaceHolders");
    for (std::size_t i = 0; holders != nullptr && i < holders->ChildCount(); ++i) {
        const platform::Entity* spot = holders->Child(i);
        // The flags go in by child order. ActiveSelf reads the spot's own flag, whatever the state
        // of its parents, and a spot about to be destroyed adds nothing.
        if (spot != nullptr && !spot->IsDestroyPending()) h.Add(spot->ActiveSelf());
    }
}

}  // namespace

std::uint64_t BattleStateHash() {
    const WaveManager* w = CurrentWaveManager();
    if (w == nullptr || !platform::HasEngine()) return 0;
    Hasher h;
    h.Add(platform::Time().time);
    h.Add(platform::Time().timeScale);
    // Two battles that look the same but would draw different random numbers next get different
    // hashes.
    h.Add(platform::GameRandom().State());
    AddWaves(h, *w);
    AddBattlefield(h);
    AddProjectiles(h);
    AddPlacements(h);
    return h.Value();
}

std::string HashText(std::uint64_t hash) {
    // Sixteen digits and the closing zero.
    char text[17];
    // Padded with zeros to full width: 255 becomes 00000000000000ff.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Steady frames make no heap allocation: counted by this program's own operator new, so the
// figure is exact and the same on every run.
#include <vector>

#include "allocation_counter.h"
#include "towers/battlefield.h"
#include "towers/canon_tower.h"
#include "towers/magic_tower.h"
#include "towers/normal_tower.h"
#include "towers/soul_tower.h"

namespace {

using allocation_counter::allocations;

using M = ObjectPoolerManager;

class SteadyFrames : public Battlefield {
protected:
    // Puts every enemy at the point, standing.
    static void Park(std::vector<Enemy*>& enemies, platform::Vec2 at) {
        for (Enemy* e : enemies) {
            e->speed = 0.0f;
            e->GetEntity().SetPosition({at.x, at.y, 0.0f});
        }
    }
    // Strings the enemies out in a line left of the point, walking right through it.
    static void WalkThrough(std::vector<Enemy*>& enemies, platform::Vec2 at) {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const platform::Vec3 from{at.x - 3.0f - 0.06f * static_cast<float>(i), at.y, 0.0f};
            enemies[i]->SetWaypoints(std::vector<platform::Vec3>{from, {at.x + 30.0f, at.y, 0.0f}});
            enemies[i]->SetCurrentWaypoint(0);
            enemies[i]->GetEntity().SetPosition(from);
            enemies[i]->speed = Constants::SPEED_RUNNER;
        }
    }
    static int Hurt(const std::vector<Enemy*>& enemies) {
        int count = 0;
        for (const Enemy* e : enemies) count += e->health < e->maxHealth ? 1 : 0;
        return count;
    }
    long long AllocationsOver(int frames) {
        const long long before = allocations.load();
        Frames(frames);
        return allocations.load() - before;
    }
};

// The towers' lists of enemies in range, the shells' and the physics' trigger lists have room
// for every collider once the pools stop growing, so a crowd walking into the ranges, larger
// than any before it, costs nothing.
TEST_F(SteadyFrames, ACrowdLargerThanAnyBeforeItWalkingThroughTheRangesAllocatesNothing) {
    const platform::Vec2 field{0.3f, 0.2f};
    Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0.0f, 0.0f});
    Place<TowerDefend::CanonTower>(&M::canonTowerPooler, {1.5f, 0.0f});
    Place<TowerDefend::MagicTower>(&M::magicTowerPooler, {-1.5f, 0.0f});
    Place<TowerDefend::SoulTower>(&M::soulTowerPooler, {0.0f, 1.5f});
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 60; ++i) enemies.push_back(&Spawn({40.0f, 40.0f}));
    std::vector<Enemy*> few(enemies.begin(), enemies.begin() + 6);

    // Warm-up: a few enemies walk through, so the towers fire and the projectile and effect
    // pools fill; then they stand far away again. The pools' growth shows that this program's
    // counter sees the game's allocations, shared library or not.
    WalkThrough(few, field);
    EXPECT_GT(AllocationsOver(8 * FRAMES_PER_SECOND), 0);
    Park(few, {40.0f, 40.0f});
    Seconds(2.0f);

    // Ten times the crowd walks through the same ranges, and is shot at.
    const int hurtBefore = Hurt(enemies);
    WalkThrough(enemies, field);
    EXPECT_EQ(AllocationsOver(8 * FRAMES_PER_SECOND), 0);
    EXPECT_GT(Hurt(enemies), hurtBefore + 30);
}

}  // namespace

/*
 * Checks how spawner enemies put minions into the field and how those minions count towards the
 * end of a level. The tests place enemies through the EnemyField fixture, step the game past a
 * timed call and read the result from the enemy pools. Positions are compared in the very frame
 * the minions appear, before they can walk on.
 */
#include <array>

#include "enemies/minion_spawners.h"
#include "enemy_field.h"
#include "platform/animation/animator.h"
#include "platform/random/random.h"

namespace {

using platform::Vec3;

class Minions : public EnemyField {
protected:
    int FlyingMinions() const {
        return ActiveOf(EnemyTypes::Wyvern) + ActiveOf(EnemyTypes::Shadow) +
               ActiveOf(EnemyTypes::Glutondragon);
    }
    // The active enemies of the kind, in the order their pool made them.
    std::vector<Enemy*> ActiveEnemies(EnemyTypes kind) const {
        std::vector<Enemy*> out;
        for (const auto& ref : PoolOf(kind).Objects()) {
            if (ref->ActiveInHierarchy()) out.push_back(EnemyOf(*ref.Get()));
        }
        return out;
    }
};

}  // namespace

TEST_F(Minions, ACarrierSpawnsTwoDrawnFlyersInARowFiveSecondsInAndEveryTenSecondsOn) {
    Enemy& carrier = Spawn(EnemyTypes::Carrier, {{0, 0, 0}, {1, 0, 0}, {1, 60, 0}});
    // Seeded after the carrier is placed, so draws made while placing it cannot shift the
    // sequence. The reference repeats the same draws, which foretells the kinds only while the
    // minion draws are the first the game takes.
    platform::GameRandom().Seed(7);
    platform::Random reference(7);
    RunSeconds(4.95);
    EXPECT_EQ(FlyingMinions(), 0);
    while (FlyingMinions() == 0) Run(1);
    EXPECT_NEAR(Now(), 5.0, 0.02);
    EXPECT_EQ(carrier.anim->GetEntity().GetComponent<platform::Animator>()->CurrentState(),
              "Spawn");
    const Vec3 at = carrier.GetEntity().Position();
    constexpr std::array<EnemyTypes, 3> kinds{EnemyTypes::Wyvern, EnemyTypes::Shadow,
                                              EnemyTypes::Glutondragon};
    for (int i = 0; i < 2; ++i) {
        const EnemyTypes kind = kinds[static_cast<std::size_t>(reference.Range(0, 3))];
        std::vector<Enemy*> ofKind = ActiveEnemies(kind);
        ASSERT_FALSE(ofKind.empty()) << "minion " << i << " should be a " << NameOf(kind);
        Enemy* minion = nullptr;
        for (Enemy* e : ofKind) {
            // Both draws can give the same kind, so the list may hold two candidates; the offset,
            // 0 for the first and -0.2 for the second, tells them apart.
            if (e->GetEntity().Position() == at + Vec3{-0.2f * static_cast<float>(i), 0, 0})
                minion = e;
        }
        ASSERT_NE(minion, nullptr) << "minion " << i << " in the row";
        EXPECT_EQ(minion->waypoints.get(), carrier.waypoints.get());  // the same array, not a copy
        EXPECT_EQ(minion->CurrentWaypoint(), 1);
        EXPECT_FALSE(minion->AutoFindPath);
        EXPECT_TRUE(minion->healthBar);
    }
    EXPECT_EQ(FlyingMinions(), 2);
    // The first call came at about 5 s, so this stops near 14.9 s and the next step crosses the
    // second call at 15 s.
    RunSeconds(9.9);
    EXPECT_EQ(FlyingMinions(), 2);
    RunSeconds(0.15);
    EXPECT_EQ(FlyingMinions(), 4);
    // Gone for good, the carrier spawns no more.
    carrier.GetEntity().SetActive(false);
    RunSeconds(10.1);
    EXPECT_EQ(FlyingMinions(), 4);
    EXPECT_TRUE(level->enemiesList.empty());  // minions never join the wave manager's list
}

TEST_F(Minions, ACarrierPausedAtItsCallSpawnsNothingThenAndAgainTenSecondsLater) {
    Spawn(EnemyTypes::Carrier);
    RunSeconds(4.5);
    controller->Pause();
    // The call due at 5 s falls inside this pause, from 4.5 s to 5.5 s. It is dropped, not put
    // off: 9 s more end at 14.5 s with nothing, and the last 0.6 s pass the call at 15 s.
    RunSeconds(1.0);
    controller->Pause();
    EXPECT_EQ(FlyingMinions(), 0);
    RunSeconds(9.0);
    EXPECT_EQ(FlyingMinions(), 0);
    RunSeconds(0.6);
    EXPECT_EQ(FlyingMinions(), 2);
}

TEST_F(Minions, AnImmortalDevilsFiveWormsStartAtOffsetsZeroToPointEightToItsLeft) {
    Enemy& devil = Spawn(EnemyTypes::Immortaldevil, {{3, 1, 0}, {3, 50, 0}});
    devil.AutoFindPath = true;  // a path-finder; its worms never are
    // The stun holds the devil at (3, 1, 0) until the worms appear, which the positions below rely
    // on.
    devil.SetStunnedTime(30);
    while (ActiveOf(EnemyTypes::UndeadWorm) == 0) Run(1);
    std::vector<Enemy*> worms = ActiveEnemies(EnemyTypes::UndeadWorm);
    ASSERT_EQ(worms.size(), 5u);
    for (std::size_t i = 0; i < worms.size(); ++i) {
        EXPECT_EQ(worms[i]->GetEntity().Position(),
                  (Vec3{3.0f - 0.2f * static_cast<float>(i), 1, 0}))
            << i;
        EXPECT_EQ(worms[i]->KindName(), "UndeadWorm");
        EXPECT_FALSE(worms[i]->AutoFindPath);
        EXPECT_EQ(worms[i]->waypoints.get(), devil.waypoints.get());
    }
    // A minion keeps the array the spawner had; the spawner's new route is its own.
    devil.SetWaypoints(std::vector<Vec3>{{3, 1, 0}, {0, 0, 0}});
    EXPECT_EQ(worms[0]->Waypoints().back(), (Vec3{3, 50, 0}));
}

TEST_F(Minions, ALevelIsNotOverWhileInvisibleGhostsWaitingNecromancersOrMinionsWalk) {
    EXPECT_EQ(level->EnemiesRemainAlive(), 0);
    Enemy& ghost = Spawn(EnemyTypes::Ghost);
    ghost.CaculateDamage(5);  // invisible: it left every list
    Enemy& necro = Spawn(EnemyTypes::Necromancer);
    // Looks for a seed whose first draw is above 30 and gives it to the game just before the blow,
    // so that the necromancer's own draw lets it rise.
    for (std::uint64_t seed = 1;; ++seed) {
        platform::Random probe(seed);
        if (probe.Range(0, 100) > 30) {
            platform::GameRandom().Seed(seed);
            break;
        }
    }
    necro.CaculateDamage(10000);  // will rise again
    Enemy& carrier = Spawn(EnemyTypes::Carrier);
    RunSeconds(5.1);
    carrier.CaculateDamage(100000);
    // Gives the dead carrier time to leave the field, so it is not among the four counted below.
    RunSeconds(0.4);
    EXPECT_FALSE(carrier.GetEntity().ActiveInHierarchy());
    EXPECT_TRUE(necro.GetEntity().ActiveInHierarchy());
    EXPECT_EQ(level->EnemiesRemainAlive(), 4);  // ghost, necromancer and two minions
    ghost.GetEntity().SetActive(false);
    necro.GetEntity().SetActive(false);
    EXPECT_EQ(level->EnemiesRemainAlive(), 2);
}

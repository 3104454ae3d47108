// Firing: the interval between volleys (with the shop's attack-rate upgrades making towers
// faster), aiming at the first enemy in range, volleys at several enemies, pause, and a tower
// killing an enemy for gold.
#include <cmath>

#include "battlefield.h"
#include "towers/arrow.h"
#include "towers/canon_tower.h"
#include "towers/long_range_tower.h"
#include "towers/magic_ball.h"
#include "towers/magic_tower.h"
#include "towers/normal_tower.h"

namespace {

using M = ObjectPoolerManager;
using Firing = Battlefield;
// One frame in seconds, the unit for the time tolerances below: a volley can only fall on a frame,
// so a measured time is exact to about one frame.
constexpr float FRAME = 1.0f / Battlefield::FRAMES_PER_SECOND;

// One row of the rate table: a tower pool, the shop upgrade bought for it and the seconds expected
// between volleys.
struct Rate {
    const char* name;
    Battlefield::PoolField pool;
    int shopIndex;  // -1: none
    float interval;
};

// Takes the helpers of Battlefield and one Rate per run, so each row is reported as a test of its
// own.
class FiringRates : public Battlefield, public ::testing::WithParamInterface<Rate> {};

// The test is made once a frame, so a volley comes on the first frame after the interval.
TEST_P(FiringRates, VolleysComeOneIntervalApart) {
    const Rate& rate = GetParam();
    // Bought before the tower is placed, so the upgrade covers the whole measured time.
    if (rate.shopIndex >= 0) Buy(rate.shopIndex);
    // The enemy stands one unit away before the tower exists, so the wait for the first volley is
    // the interval alone and not an enemy's walk into range.
    Spawn({1.0f, 0.0f});
    const float placed = Now();
    auto& tower = Place<TowerDefend::Tower>(rate.pool, {0.0f, 0.0f});
    // The extra 0.2 s takes up volleys that come a little late, yet is shorter than the smallest
    // interval, so a fifth cannot fit: at 0.8 s the window is 3.4 s and the fifth is due at 4.0 s.
    const auto times = VolleyTimes(tower, rate.interval * 4.0f + 0.2f);
    ASSERT_EQ(times.size(), 4u);
    // The first volley also waits a full interval, counted from placement.
    EXPECT_NEAR(times[0] - placed, rate.interval, 2.0f * FRAME);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The lower bound has no tolerance, since a volley may come late by part of a frame but
        // not early.
        EXPECT_GE(times[i] - times[i - 1], rate.interval);
        EXPECT_LE(times[i] - times[i - 1], rate.interval + 1.5f * FRAME);
    }
}

const Rate RATES[] = {
    {"Normal", &M::normalTowerPooler, -1, 1.0f},
    {"NormalAttackSpeed", &M::normalTowerPooler, 9, 0.8f},
    {"LongRange", &M::longRangeTowerPooler, -1, 1.0f},
    {"LongRangeAttackSpeed", &M::longRangeTowerPooler, 16, 0.85f},
    {"Canon", &M::canonTowerPooler, -1, 3.0f},
    {"CanonAttackSpeed", &M::canonTowerPooler, 14, 2.55f},
    {"Magic", &M::magicTowerPooler, -1, 2.0f},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, FiringRates, ::testing::ValuesIn(RATES),
                         [](const ::testing::TestParamInfo<Rate>& p) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique in the table and hold only letters, digits and underscores.
                             return std::string(p.param.name);
                         });

TEST_F(Firing, TheTowerAimsAtTheEarliestEnemyInRangeAndThenAtTheNext) {
    // Both enemies stand one unit from the tower, so distance cannot decide the order; only a's
    // head start of two frames does.
    Enemy& a = Spawn({1.0f, 0.0f});
    Frames(2);
    Enemy& b = Spawn({0.0f, 1.0f});
    auto& tower = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0.0f, 0.0f});
    Frames(3);
    ASSERT_EQ(tower.enemiesInRange.size(), 2u);
    EXPECT_EQ(tower.enemiesInRange[0], a.GetEntity().Ref());
    // Together with the three frames above this passes the one-second interval once; the second
    // volley is not due before 2 s, so exactly one arrow is expected.
    Seconds(1.0f);
    auto arrows = ActiveComponents<Arrow>(&M::arrowPooler);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->target, a.GetEntity().Ref());
    a.CaculateDamage(2000000);  // dies inside the range: dropped at once
    // No frame runs between the damage and this check, so the list must already have changed when
    // the call returns.
    ASSERT_EQ(tower.enemiesInRange.size(), 1u);
    EXPECT_EQ(tower.enemiesInRange[0], b.GetEntity().Ref());
}

TEST_F(Firing, AnEnemyThatLeavesAndComesBackGoesToTheEndOfTheList) {
    Enemy& a = Spawn({1.0f, 0.0f});
    Enemy& b = Spawn({-1.0f, 0.0f});
    auto& tower = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0.0f, 0.0f});
    Frames(3);
    ASSERT_EQ(tower.enemiesInRange.size(), 2u);
    // Six units out is beyond the tower's range; the frames that follow let the colliders catch up
    // with the move.
    a.GetEntity().SetPosition({6.0f, 0.0f, 0.0f});
    Frames(3);
    ASSERT_EQ(tower.enemiesInRange.size(), 1u);
    // Back on the very spot it left, so the changed order can only come from having left the
    // range.
    a.GetEntity().SetPosition({1.0f, 0.0f, 0.0f});
    Frames(3);
    ASSERT_EQ(tower.enemiesInRange.size(), 2u);
    EXPECT_EQ(tower.enemiesInRange[0], b.GetEntity().Ref());
    EXPECT_EQ(tower.enemiesInRange[1], a.GetEntity().Ref());
}

TEST_F(Firing, ATowerPlacedOverEnemiesTracksThemAndFiresOneIntervalLater) {
    // The enemy is inside the range before the tower exists, so the tower must find it without
    // seeing it walk in.
    Spawn({0.5f, 0.5f});
    Frames(2);
    const float placed = Now();
    auto& tower = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(tower.enemiesInRange.size(), 1u);
    ASSERT_TRUE(UntilVolley(tower, 2.0f));
    // The interval runs from placement even though a target was there from the first moment.
    EXPECT_NEAR(Now() - placed, 1.0f, 2.0f * FRAME);
}

// One row of the volley table: the upgrades to take, the enemies in range and the projectiles
// expected from one volley.
struct Volley {
    const char* name;
    Battlefield::PoolField pool;
    // Levels handed to Upgrade one after another, so a row lists each step on the way, such as 2,
    // 21, 210.
    std::vector<int> path;
    int enemies;
    int projectiles;
};

class Volleys : public Battlefield, public ::testing::WithParamInterface<Volley> {};

TEST_P(Volleys, ProjectilesPerVolley) {
    const Volley& v = GetParam();
    for (int i = 0; i < v.enemies; ++i) {
        // Steps of 0.7 radians on a circle of radius 1.2 keep the enemies apart and equally far
        // away. Eight of them reach 4.9 radians, short of a full turn, so none land on each other.
        const float angle = 0.7f * static_cast<float>(i);
        Spawn({1.2f * std::cos(angle), 1.2f * std::sin(angle)});
    }
    auto& tower = Place<TowerDefend::Tower>(v.pool, {0.0f, 0.0f});
    for (int level : v.path) tower.Upgrade(level);
    // The limit of 2.5 s leaves room for the slowest tower in the table, the magic tower with its
    // 2 s.
    ASSERT_TRUE(UntilVolley(tower, 2.5f));
    const bool magic = tower.towerType == TowerTypes::Magic;
    // Counted as soon as the volley is out. The table holds only archer and magic towers, so two
    // pools are enough.
    EXPECT_EQ(magic ? ActiveIn(&M::magicBallPooler) : ActiveIn(&M::arrowPooler), v.projectiles);
}

// The expected count is the smaller of the enemies in range and the level's limit. Archer level
// 210 has a limit of 3: one enemy draws 1 arrow, two draw 2 and four draw 3.
const Volley VOLLEYS[] = {
    {"Archer210TwoEnemies", &M::longRangeTowerPooler, {2, 21, 210}, 2, 2},
    {"Archer210OneEnemy", &M::longRangeTowerPooler, {2, 21, 210}, 1, 1},
    {"Archer210FourEnemies", &M::longRangeTowerPooler, {2, 21, 210}, 4, 3},
    {"Archer21ThreeEnemies", &M::longRangeTowerPooler, {2, 21}, 3, 2},
    {"Archer200ThreeEnemies", &M::longRangeTowerPooler, {2, 20, 200}, 3, 1},
    {"Magic21EightEnemies", &M::magicTowerPooler, {2, 21}, 8, 6},
    {"Magic210ThreeEnemies", &M::magicTowerPooler, {2, 21, 210}, 3, 3},
    {"Magic20OneEnemy", &M::magicTowerPooler, {2, 20}, 1, 1},
    {"Magic200ThreeEnemies", &M::magicTowerPooler, {2, 20, 200}, 3, 2},
};

INSTANTIATE_TEST_SUITE_P(MultiTarget, Volleys, ::testing::ValuesIn(VOLLEYS),
                         [](const ::testing::TestParamInfo<Volley>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(Firing, NothingIsFiredWhilePausedAndTheFirstFrameAfterFires) {
    Spawn({1.0f, 0.0f});
    auto& tower = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0.0f, 0.0f});
    Seconds(0.5f);
    // Pause is a switch: this call stops play and the same call further down resumes it.
    Controller().Pause();
    EXPECT_TRUE(tower.isPause);
    const float last = tower.lastShotTime;
    Seconds(2.0f);
    EXPECT_EQ(tower.lastShotTime, last);
    EXPECT_EQ(ActiveIn(&M::arrowPooler), 0);
    Controller().Pause();
    // The interval keeps running during the pause. By now 2.5 s have passed since placement, more
    // than the 1 s needed, so a single frame is enough.
    Frames(1);
    EXPECT_EQ(ActiveIn(&M::arrowPooler), 1);
}

TEST_F(Firing, ANormalTowerKillsARunnerAndItsRewardComesIn) {
    Enemy& runner = SpawnRunner({1.5f, 0.0f});
    ASSERT_FLOAT_EQ(runner.Heath(), 60.0f);
    // A round sum set before placing, so the tower's price of 15 shows as 85 left.
    wave->SetMoney(100.0f);
    Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(wave->Money(), 85.0f);
    // The arrow leaves at about 1 s and has half a second to arrive; the next leaves at about 2 s.
    Seconds(1.5f);  // the first arrow: 30 of 60
    EXPECT_FLOAT_EQ(runner.Heath(), 30.0f);
    Seconds(1.0f);  // the second kills; the reward is paid at once
    EXPECT_EQ(runner.State(), EnemyStates::Die);
    EXPECT_FLOAT_EQ(wave->Money(), 85.0f + static_cast<float>(Constants::REWARD_RUNNER));
    Seconds(0.5f);
    // The enemy enters its Die state first, and its entity must be inactive within the next half
    // second.
    EXPECT_FALSE(runner.GetEntity().ActiveSelf());
}

}  // namespace

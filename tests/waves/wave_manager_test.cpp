#include <gtest/gtest.h>

#include <vector>

#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/time/game_time.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "support/test_engine.h"
#include "waves/wave_manager.h"

namespace {

EnemyType Group(float first, float interval, int count) {
    EnemyType g;
    g.firstSpawnTime = first;
    g.spawnInterval = interval;
    g.maxEnemies = count;
    return g;
}

class WaveManagerTest : public ::testing::Test {
protected:
    WaveManagerTest()
        : level(game.World().CreateEntity("Level")), manager(*level.AddComponent<WaveManager>()) {}

    // Polls the current wave's groups once at the given game time, as a frame update would.
    void PollAt(double time) {
        platform::Time().time = time;
        for (EnemyType& g :
             manager.waves[static_cast<std::size_t>(manager.currentWave)].enemyTypes) {
            manager.SpawnEnemy(g);
        }
    }
    EnemyType& GroupOf(std::size_t i) { return manager.waves[0].enemyTypes[i]; }

    TestEngine game{SOULSPIRE_BUILD_ASSETS};
    platform::Entity& level;
    WaveManager& manager;
};

TEST_F(WaveManagerTest, AGroupCountsFromItsFirstPollWithStrictWaits) {
    manager.waves = {Wave{{Group(3.0f, 2.0f, 3)}}};
    manager.currentWave = 0;
    struct Step {
        double time;
        int spawned;
    };
    // Registered at 100; first enemy only once more than 3 s have passed, then more than 2 s apart;
    // the poll after the last enemy ends the group's part of the wave (the count passes the max).
    const Step steps[] = {{100.0, 0},  {102.5, 0},  {103.0, 0}, {103.02, 1}, {105.0, 1},
                          {105.03, 2}, {107.04, 3}, {107.1, 4}, {120.0, 4}};
    for (const Step& s : steps) {
        PollAt(s.time);
        EXPECT_EQ(GroupOf(0).spawnedEnemy, s.spawned) << "at " << s.time;
    }
    EXPECT_TRUE(GroupOf(0).hasSpawned);
    EXPECT_FLOAT_EQ(GroupOf(0).lastSpawnedTime, 107.04f);
    EXPECT_EQ(manager.tempCurrentWay, 1);
}

TEST_F(WaveManagerTest, AWaveEndsWithTheLastGroupsLastEnemyAndEachGroupEndsItOnce) {
    // The empty group ends its part on its second poll; the short one next; the long one last.
    manager.waves = {Wave{{Group(0.5f, 1.0f, 0), Group(0.5f, 1.0f, 1), Group(0.5f, 1.0f, 3)}}};
    manager.currentWave = 0;
    manager.tempCurrentWay = 0;
    PollAt(10.0);
    PollAt(10.6);  // first enemies of groups 1 and 2; group 0 reports, the wave goes on
    EXPECT_EQ(GroupOf(0).spawnedEnemy, 1);
    EXPECT_EQ(manager.tempCurrentWay, 0);
    PollAt(11.7);  // group 1 reports; group 2 spawns its second
    EXPECT_EQ(manager.tempCurrentWay, 0);
    PollAt(12.8);  // group 2's last enemy
    EXPECT_EQ(manager.tempCurrentWay, 0);
    PollAt(12.9);  // group 2 reports: the wave has finished spawning
    EXPECT_EQ(manager.tempCurrentWay, 1);
    EXPECT_FLOAT_EQ(manager.lastCompetedWaveTime, 12.9f);
    for (int i = 0; i < 3; ++i) PollAt(20.0 + i);
    EXPECT_EQ(manager.tempCurrentWay, 1);
    EXPECT_EQ(GroupOf(2).spawnedEnemy, 4);
}

TEST_F(WaveManagerTest, WhilePausedNoGroupSpawnsAndAfterwardsEachWaitsItsFullTime) {
    manager.waves = {Wave{{Group(1.0f, 1.0f, 5)}}};
    manager.currentWave = 0;
    PollAt(0.0);
    PollAt(1.1);
    ASSERT_EQ(GroupOf(0).spawnedEnemy, 1);
    manager.isPause = true;
    for (double t = 1.5; t < 6.0; t += 0.5) PollAt(t);
    EXPECT_EQ(GroupOf(0).spawnedEnemy, 1);
    manager.isPause = false;
    PollAt(6.4);  // the last paused poll was at 5.5
    EXPECT_EQ(GroupOf(0).spawnedEnemy, 1);
    PollAt(6.6);
    EXPECT_EQ(GroupOf(0).spawnedEnemy, 2);
}

TEST_F(WaveManagerTest, TheLevelsGoldHoldsFromTheFirstFrameAndInitiationSetsTheRest) {
    platform::Entity& core = game.World().CreateEntity("GameController");
    GameController& controller = *core.AddComponent<GameController>();
    manager.startingGold = 50;
    manager.maxHealth = 12;
    manager.maxTower = 10;
    manager.Start();
    EXPECT_FLOAT_EQ(manager.Money(), 50.0f);  // not the new manager's 100
    manager.SetMoney(35.0f);                  // a tower built before initiation
    manager.Initiate();
    EXPECT_FLOAT_EQ(manager.Money(), 35.0f);  // stays paid for
    EXPECT_EQ(manager.currentWave, -1);
    EXPECT_EQ(manager.tempCurrentWay, 0);
    EXPECT_EQ(manager.Mana(), 100);
    EXPECT_EQ(manager.Health(), 12);
    EXPECT_EQ(controller.GameState(), GameStates::Playing);
    controller.Pause();  // the manager now hears the pause broadcast
    EXPECT_TRUE(manager.isPause);
    controller.Pause();
    EXPECT_FALSE(manager.isPause);

    controller.UpgradedItem[0] = true;  // more starting gold
    controller.UpgradedItem[7] = true;  // more starting mana
    manager.startingGold = 45;
    manager.Start();
    EXPECT_FLOAT_EQ(manager.Money(), 45.0f * 1.2f);
    manager.Initiate();
    EXPECT_EQ(manager.Mana(), 150);
}

// The clock as frames run it: a new manager's currentWave is 0, so the first wave's groups are
// polled, and so registered, during the second before initiation.
TEST_F(WaveManagerTest, TheFirstWavesGroupsRegisterBeforeInitiationAndSpawnAtTheWavesStart) {
    manager.waves = {Wave{{Group(3.0f, 2.0f, 2)}}, Wave{{Group(0.1f, 1.0f, 1)}}};
    const double start = platform::Time().time;
    game.Run(2);
    EXPECT_TRUE(GroupOf(0).hasSpawned);
    game.Run(60);
    EXPECT_EQ(manager.currentWave, -1) << "initiated";
    while (manager.currentWave < 0) game.Run(1);
    // 1 s to initiation, then 2 + 2 s of offer and 15 s more.
    EXPECT_NEAR(platform::Time().time - start, 19.0, 0.1);
    EXPECT_EQ(GroupOf(0).spawnedEnemy, 1) << "3 s have long passed since the group registered";
}

TEST_F(WaveManagerTest, TwoOffersRunTogetherAndCallingEarlyStopsBoth) {
    manager.waves = {Wave{{Group(0.1f, 1.0f, 1)}}, Wave{{Group(0.1f, 1.0f, 1)}},
                     Wave{{Group(0.1f, 1.0f, 1)}}};
    manager.currentWave = -1;
    game.Run(62);  // initiated: the first offer runs
    manager.SpawnWaveImmediate();
    EXPECT_FALSE(manager.IsRoutineRunning("DisplayWaveReward"));
    game.Run(1);
    ASSERT_EQ(manager.currentWave, 0);
    while (manager.currentWave < 1) game.Run(1);
    // Wave 1 finishes spawning within a second, while the offer before it is still in its last
    // phase.
    game.Run(20);
    ASSERT_EQ(manager.tempCurrentWay, 2);
    EXPECT_TRUE(manager.IsRoutineRunning("DisplayWaveReward"));
    manager.SpawnWaveImmediate();
    EXPECT_FALSE(manager.IsRoutineRunning("DisplayWaveReward"));
    game.Run(1);
    EXPECT_EQ(manager.currentWave, 2);
}

TEST(WaveManagerStars, StarsCountTheWavesReached) {
    struct Case {
        std::vector<int> thresholds;
        int currentWave;
        int stars;
    };
    const Case cases[] = {
        {{2, 4, 6}, -1, 0},
        {{2, 4, 6}, 0, 0},
        {{2, 4, 6}, 1, 1},
        {{2, 4, 6}, 2, 1},
        {{2, 4, 6}, 3, 2},
        {{2, 4, 6}, 5, 3},
        {{2, 4, 6}, 9, 3},
        {{1, 1, 1}, 0, 3},
        {{4, 7, 10}, 6, 2},
        // A threshold the level data does not give is never reached.
        {{2}, 5, 1},
        {{}, 5, 0},
    };
    for (const Case& c : cases) {
        WaveManager manager;
        manager.starThreshold = c.thresholds;
        manager.currentWave = c.currentWave;
        EXPECT_EQ(manager.CalcStarGained(), c.stars) << "wave index " << c.currentWave;
    }
}

TEST(WaveManagerStars, NextWaveInfoIsNoneDuringTheLastWave) {
    WaveManager manager;
    EnemyType runners = Group(1.0f, 1.0f, 4);
    EnemyType more = Group(1.0f, 1.0f, 6);
    EnemyType butchers = Group(1.0f, 1.0f, 2);
    butchers.eType = EnemyTypes::Butcher;
    manager.waves = {Wave{{runners}}, Wave{{runners, butchers, more}}};
    manager.currentWave = -1;
    ASSERT_EQ(manager.NextWaveInfo(), &manager.waves[0]);
    manager.currentWave = 0;
    ASSERT_EQ(manager.NextWaveInfo(), &manager.waves[1]);
    EXPECT_EQ(manager.NextWaveInfo()->CountEnemyNumber(EnemyTypes::Runner), 10);
    EXPECT_EQ(manager.NextWaveInfo()->CountEnemyNumber(EnemyTypes::Butcher), 2);
    EXPECT_EQ(manager.NextWaveInfo()->CountEnemyNumber(EnemyTypes::Ghost), 0);
    manager.currentWave = 1;
    EXPECT_EQ(manager.NextWaveInfo(), nullptr);
}

}  // namespace

/*
 * Checks how the object pools are built, hand out entities, get cleared outside a level and stay
 * single across a scene change. Each test starts its own engine and goes through StartPools, which
 * loads scene 0 and returns the manager that scene has set as Instance. An entity counts as taken
 * only while it is active, so the tests take and return entities by switching them on and off.
 */
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/scene/scene_manager.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "support/test_engine.h"

namespace {

const std::string DATA = SOULSPIRE_TEST_DATA;

// The manager belongs to the running game, so the reference must not be used after game is gone.
// Instance is dereferenced unchecked and has to be set by the time Run returns.
ObjectPoolerManager& StartPools(TestEngine& game) {
    game.LoadScene(0);
    game.Run(1);
    return *ObjectPoolerManager::Instance;
}

}  // namespace

TEST(ObjectPools, ThirtySixPoolsAreBuiltInOrderWithOneInactiveEntityEach) {
    TestEngine game(DATA);
    ObjectPoolerManager& manager = StartPools(game);
    platform::Entity& holder = manager.GetEntity();
    const auto& order = ObjectPoolerManager::BuildOrder();
    ASSERT_EQ(order.size(), 36u);
    std::size_t underManager = 0;
    for (const auto& slot : order) {
        // Each slot holds a pointer to a member, which picks the matching pool field out of the
        // manager.
        ObjectPooler* pool = (manager.*slot.pool).Get();
        ASSERT_NE(pool, nullptr) << slot.name;
        EXPECT_EQ(pool->GetEntity().Name(), slot.name);
        ASSERT_EQ(pool->Objects().size(), 1u) << slot.name;
        EXPECT_FALSE(pool->Objects()[0]->ActiveInHierarchy());
        if (pool->GetEntity().Parent() == &holder) {
            // The first pool found under the manager is expected at child 1, the second at child 2
            // and so on. Pools elsewhere do not raise the count, so they leave no gap.
            EXPECT_EQ(holder.Child(underManager + 1), &pool->GetEntity())
                << "build order at " << slot.name;
            ++underManager;
        }
    }
    // One fewer than the 36 built, because heathBarPooler sits under CanvasHealthBar.
    EXPECT_EQ(underManager, 35u);
    EXPECT_EQ(manager.heathBarPooler->GetEntity().Parent()->Name(), "CanvasHealthBar");
    EXPECT_TRUE(manager.audioPooler->alwayEnable);
    // A pool with no template names its entities after itself; a clone keeps scale one.
    EXPECT_EQ(manager.arrowPooler->Objects()[0]->Name(), "arrowPooler PooledObject");
    EXPECT_EQ(manager.eRunnerPooler->Objects()[0]->Name(), "Probe");
    EXPECT_EQ(manager.eRunnerPooler->Objects()[0]->Local().scale, (platform::Vec3{1, 1, 1}));
}

TEST(ObjectPools, TakingGivesTheEarliestFreeEntityAndGrowsByOne) {
    TestEngine game(DATA);
    ObjectPooler& pool = *StartPools(game).eRunnerPooler.Get();
    platform::Entity* first = pool.GetPooledObject();
    EXPECT_EQ(pool.GetPooledObject(), first);  // not activated: the same one again
    first->SetActive(true);
    // The only entity is active now, so the pool has to add one, and it comes back inactive.
    platform::Entity* second = pool.GetPooledObject();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->ActiveInHierarchy());
    EXPECT_EQ(pool.Objects().size(), 2u);
    second->SetActive(true);
    platform::Entity* third = pool.GetPooledObject();
    third->SetActive(true);
    EXPECT_EQ(pool.Objects().size(), 3u);
    // Returned in the opposite order to the taking, to show that the place in the list decides
    // which comes next, not the time of return.
    second->SetActive(false);
    first->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), first);
    // The third entity is still active.
    EXPECT_TRUE(pool.CheckPoolerObjectActive());
}

TEST(ObjectPools, OutsideALevelEveryPoolButTheSoundPlayersIsCleared) {
    TestEngine game(DATA);
    ObjectPoolerManager& manager = StartPools(game);
    GameController& gc = *GameController::instance;
    // Activates at once, since an entity left inactive could not show whether the pool was
    // cleared.
    auto takeAndActivate = [](ObjectPooler& pool) {
        platform::Entity* e = pool.GetPooledObject();
        e->SetActive(true);
        return e;
    };
    for (GameStates state : {GameStates::Playing, GameStates::Pause}) {
        gc.gameState = state;
        platform::Entity* enemy = takeAndActivate(*manager.eRunnerPooler.Get());
        game.Run(3);
        EXPECT_TRUE(enemy->ActiveInHierarchy()) << NameOf(state);
        // Given back so the next state starts with no active enemy.
        enemy->SetActive(false);
    }
    // Only the state changes here, no scene is loaded, so the clearing below follows from
    // gameState alone.
    gc.gameState = GameStates::LevelMap;
    platform::Entity* enemy = takeAndActivate(*manager.eRunnerPooler.Get());
    platform::Entity* arrow = takeAndActivate(*manager.arrowPooler.Get());
    platform::Entity* sound = takeAndActivate(*manager.audioPooler.Get());
    game.Run(3);
    EXPECT_FALSE(enemy->ActiveInHierarchy());
    EXPECT_FALSE(arrow->ActiveInHierarchy());
    EXPECT_TRUE(sound->ActiveInHierarchy());
}

TEST(ObjectPools, ASecondManagerDestroysItselfAndBuildsNothing) {
    TestEngine game(DATA);
    ObjectPoolerManager& manager = StartPools(game);
    std::string error;
    ASSERT_TRUE(game.Get().Scenes().LoadNow(1, error)) << error;
    // Gives a second manager time to remove itself before the components are counted.
    game.Run(2);
    EXPECT_EQ(ObjectPoolerManager::Instance, &manager);
    int managers = 0;
    int pools = 0;
    for (platform::Component* c : game.World().AllComponents()) {
        if (dynamic_cast<ObjectPoolerManager*>(c) != nullptr) ++managers;
        if (dynamic_cast<ObjectPooler*>(c) != nullptr) ++pools;
    }
    EXPECT_EQ(managers, 1);
    // Still the 36 of the first manager; a second set would make 72.
    EXPECT_EQ(pools, 36);
}

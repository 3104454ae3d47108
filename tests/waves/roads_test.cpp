#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/event.h"
#include "core/game_controller.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/scene/entity_builder.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "support/test_engine.h"
#include "waves/path_grid.h"
#include "waves/path_seeker.h"
#include "waves/road_painter.h"
#include "waves/wave_manager.h"

namespace {

using platform::Entity;
using platform::Vec3;

class RoadsTest : public ::testing::Test {
protected:
    // Both members are built from World(), which uses game, so game must stay declared before
    // level and manager: members are initialised in the order of their declaration.
    RoadsTest()
        : level(World().CreateEntity("Level")), manager(*level.AddComponent<WaveManager>()) {}

    platform::World& World() { return game.World(); }

    // The road joins the end of the manager's list, so its number is the order of the calls, from
    // 0. The waypoints are children of the road, in the order of the points.
    Entity& Road(const std::vector<platform::Vec2>& points) {
        Entity& road = World().CreateEntity("Road");
        for (platform::Vec2 p : points)
            World().CreateEntity("Waypoint", &road).SetPosition({p.x, p.y, 0.0f});
        manager.roads.push_back(road.Ref());
        return road;
    }
    // A box collider at a point: on the obstacle layer, or a building spot.
    Entity& Box(platform::Vec2 centre, platform::Vec2 size, bool obstacle) {
        Entity& e = World().CreateEntity(obstacle ? "Rock" : "PlaceHolder");
        e.SetPosition({centre.x, centre.y, 0.0f});
        if (obstacle) e.SetLayer(platform::LayerFromName("Obstacle"));
        auto* box = e.AddComponent<platform::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        box->Refresh();
        return e;
    }
    // A 10 x 5 unit grid of 0.5 cells centred on the origin.
    PathGrid& Grid() {
        auto* grid = level.AddComponent<PathGrid>();
        grid->width = 20;
        grid->height = 10;
        grid->cellSize = 0.5f;
        grid->origin = {-5.0f, -2.5f};
        // Called by hand once the size, the cells and the origin are set, so the first scan works
        // from them.
        grid->Awake();
        return *grid;
    }
    static std::vector<bool> Cells(PathGrid& grid) {
        std::vector<bool> cells;
        for (int y = 0; y < grid.height; ++y) {
            for (int x = 0; x < grid.width; ++x) cells.push_back(grid.IsWalkable({x, y}));
        }
        return cells;
    }

    TestEngine game{SOULSPIRE_BUILD_ASSETS};
    Entity& level;
    WaveManager& manager;
};

TEST_F(RoadsTest, SetWayPointGivesAFreshCopyAndFallsBackToRoadZero) {
    Road({{-4, 1}, {0, 1}, {4, 1}});
    Road({{-4, -1}, {4, -1}});
    EXPECT_EQ(manager.SetWayPoint(1), (std::vector<Vec3>{{-4, -1, 0}, {4, -1, 0}}));
    const std::vector<Vec3> road0{{-4, 1, 0}, {0, 1, 0}, {4, 1, 0}};
    EXPECT_EQ(manager.SetWayPoint(0), road0);
    EXPECT_EQ(manager.SetWayPoint(2), road0);
    EXPECT_EQ(manager.SetWayPoint(7), road0);
}

// Two roads in two halves split by a wall at y = 0; the lower road passes a gap at x = 0 that
// one spot fills.
TEST_F(RoadsTest, TheBlockingTestLeavesTheGridAsItWasWhateverItAnswers) {
    Road({{-4.5f, 1.5f}, {4.5f, 1.5f}});
    Road({{-4.5f, -1.5f}, {4.5f, -1.5f}});
    Box({0.0f, 0.0f}, {10.0f, 0.5f}, true);  // the wall between the halves
    Box({0.0f, -2.0f}, {1.0f, 1.0f}, true);  // the lower half's pillar, leaving a gap above it
    manager.AStarMap = true;
    PathGrid& grid = Grid();
    const std::vector<bool> before = Cells(grid);
    Entity& open = Box({2.0f, 1.5f}, {1.0f, 1.0f}, false);  // on the upper road: enemies go round
    // The pillar ends at y = -1.5, and the wall's edge at -0.25 takes the row of cells from -0.5
    // to 0. That leaves the rows from -1.5 to -0.5 free, which is just the height this box covers.
    Entity& gap = Box({0.0f, -1.0f}, {1.0f, 1.0f}, false);  // closes the only way of road 1

    EXPECT_TRUE(manager.CheckBlockPath(&open));
    EXPECT_EQ(Cells(grid), before);
    EXPECT_FALSE(manager.CheckBlockPath(&gap));
    EXPECT_EQ(Cells(grid), before)
        << "road 0 passed the test, and its tentative change must go too";
    EXPECT_FALSE(manager.CheckBlockPath(nullptr));
    EXPECT_TRUE(manager.CheckBlockPath(&open)) << "a refused test left nothing behind";
}

TEST_F(RoadsTest, ARoadStartingInABlockedCellRefusesEveryPlacement) {
    Road({{-4.5f, 0.0f}, {4.5f, 0.0f}});
    Box({-4.5f, 0.0f}, {1.0f, 1.0f}, true);
    manager.AStarMap = true;
    PathGrid& grid = Grid();
    for (platform::Vec2 p : {platform::Vec2{0.0f, 2.0f}, platform::Vec2{3.0f, -2.0f}}) {
        // Neither spot is near the road; the refusal comes from the blocked start alone.
        EXPECT_FALSE(manager.CheckBlockPath(&Box(p, {1.0f, 1.0f}, false)));
    }
    EXPECT_FALSE(grid.IsWalkable(grid.NearestNode({-4.5f, 0.0f})));
}

TEST_F(RoadsTest, ARescanFollowsTheObstaclesOnTheField) {
    Road({{-4.5f, 0.0f}, {4.5f, 0.0f}});
    PathGrid& grid = Grid();
    // Column (1.2 + 5) / 0.5 = 12 and row (0.2 + 2.5) / 0.5 = 5, both rounded down: the cell from
    // x = 1.0 to 1.5, which the rock placed below covers.
    const platform::GridCell under = grid.NearestNode({1.2f, 0.2f});
    EXPECT_TRUE(grid.IsWalkable(under));
    Entity& rock = Box({1.0f, 0.0f}, {1.0f, 1.0f}, true);
    game.Run(1);  // the new collider takes its place in a physics step
    grid.Rescan();
    EXPECT_FALSE(grid.IsWalkable(under));
    // The cells beside the rock that only touch its edge stay open.
    EXPECT_TRUE(grid.IsWalkable(grid.NearestNode({1.7f, 0.2f})));
    rock.SetActive(false);
    grid.UpdateBox({{0.5f, -0.5f}, {1.5f, 0.5f}});
    EXPECT_TRUE(grid.IsWalkable(under));
}

TEST_F(RoadsTest, ASeekerHearsOnlyItsLatestRequestAndNothingOnceDisabled) {
    Road({{-4.5f, 0.0f}, {4.5f, 0.0f}});
    Box({0.0f, 0.0f}, {1.0f, 3.0f}, true);  // a wall across the middle: the route bends round it
    manager.AStarMap = true;
    Grid();
    World().CreateEntity("GameController").AddComponent<GameController>();
    GameController::instance->waveManager = level.GetRef<WaveManager>();
    Entity& walker = World().CreateEntity("Walker");
    auto& seeker = *walker.AddComponent<PathSeeker>();
    std::vector<Path> heard;
    // The answers arrive while frames run, so the list captured here by reference must outlive the
    // last Run of the test.
    auto listen = [&heard](const Path& p) { heard.push_back(p); };

    // This request is replaced by the next one before it is answered. They differ in the goal's y,
    // 2 against 0, so the last point of the single answer shows which one was heard.
    ASSERT_TRUE(seeker.StartPath({-4.5f, 0.0f, 0.25f}, {4.5f, 2.0f, 0.25f}, listen));
    ASSERT_TRUE(seeker.StartPath({-4.5f, 0.0f, 0.25f}, {4.5f, 0.0f, 0.25f}, listen));
    EXPECT_TRUE(heard.empty()) << "answers come in a later frame";
    game.Run(1);
    ASSERT_EQ(heard.size(), 1u);
    const Path& path = heard[0];
    EXPECT_FALSE(path.error);
    ASSERT_GE(path.vectorPath.size(), 3u);
    EXPECT_EQ(path.vectorPath.front(), (Vec3{-4.5f, 0.0f, 0.25f}));
    EXPECT_EQ(path.vectorPath.back(), (Vec3{4.5f, 0.0f, 0.25f}));
    for (const Vec3& p : path.vectorPath)
        EXPECT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.y) < 1.5f);
    EXPECT_TRUE(seeker.IsDone());

    seeker.StartPath({-4.5f, 0.0f, 0.0f}, {4.5f, 0.0f, 0.0f}, listen);
    walker.SetActive(false);
    game.Run(2);
    EXPECT_EQ(heard.size(), 1u);
}

struct Counter {
    int calls = 0;
    void Heard() { ++calls; }
};

TEST_F(RoadsTest, BuildingAndSellingCountTowersAndRunTheBroadcastOnce) {
    manager.maxTower = 10;
    Counter heard;
    manager.Subscribe(Broadcast::Of<&Counter::Heard>(heard));
    for (int i = 0; i < 4; ++i) manager.OnContructTower();
    EXPECT_EQ(manager.towerBuildedCount, 4);
    EXPECT_EQ(heard.calls, 4);
    manager.OnSellTower();
    EXPECT_EQ(manager.towerBuildedCount, 3);
    EXPECT_EQ(heard.calls, 5);
    // A block is paid from its own stock: Block goes from 2 to 1 and the tower count stays at 3,
    // yet the broadcast still runs.
    manager.Block = 2;
    manager.OnContructBlock();
    EXPECT_EQ(manager.Block, 1);
    EXPECT_EQ(manager.towerBuildedCount, 3);
    EXPECT_EQ(heard.calls, 6);
    while (manager.towerBuildedCount < 10) {
        EXPECT_TRUE(manager.CanBuildTower());
        manager.OnContructTower();
    }
    EXPECT_FALSE(manager.CanBuildTower());
    // A second Of on the same object and method must count as the same subscriber. The 6 calls so
    // far and the 7 towers from 3 to 10 make 13; the tower built after this line adds none.
    manager.UnSubscribe(Broadcast::Of<&Counter::Heard>(heard));
    manager.OnContructTower();
    EXPECT_EQ(heard.calls, 13);
}

// Path fragments and the enemy count need the pools, which the pool manager builds on its first
// frame.
class PooledRoadsTest : public RoadsTest {
protected:
    PooledRoadsTest() {
        World().CreateEntity("ObjectPoolerManager").AddComponent<ObjectPoolerManager>();
        game.Run(1);
    }
    std::vector<Vec3> FragmentsOnShow() {
        std::vector<Vec3> at;
        // Entries whose entity is gone or hidden are left out, so the result is what a player
        // would see.
        for (const auto& ref : manager.pathFragments) {
            if (ref.Get() != nullptr && ref->ActiveInHierarchy()) at.push_back(ref->Position());
        }
        return at;
    }
};

TEST_F(PooledRoadsTest, FragmentsLieEveryFourTenthsAndHideTogetherAfterTheLastCall) {
    // The length gives the count, 1 / 0.4 = 2 rounded down, and the fragments are then spread
    // evenly, 1 / 2 = 0.5 apart. The 0.39 of the next call is too short for even one.
    manager.DrawPath({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(FragmentsOnShow(), (std::vector<Vec3>{{0, 0, 0}, {0.5f, 0, 0}}));
    manager.DisableAllPath();
    manager.DrawPath({{0, 0, 0}, {0.39f, 0, 0}});
    EXPECT_TRUE(FragmentsOnShow().empty());
    manager.DrawPath({{2, 2, 0}, {2, 0.8f, 0}});  // straight down: 3 fragments turned -90 degrees
    ASSERT_EQ(FragmentsOnShow().size(), 3u);
    EXPECT_NEAR(manager.pathFragments[0]->Rotation(), -90.0f, 1e-4f);
    EXPECT_NEAR(manager.pathFragments[2]->Position().y, 1.2f, 1e-5f);

    game.Run(60);  // a second later the next call keeps the first call's fragments on show
    manager.DrawPath({{0, 0, 0}, {0.8f, 0, 0}});
    EXPECT_EQ(FragmentsOnShow().size(), 5u);
    // The first call's fragments are 2.4 s old by now and still on show, so one common time runs
    // from the latest call. It ends between 84 and 92 frames after that call, which is between 1.4
    // s and about 1.53 s.
    game.Run(84);  // 1.4 s after the second call
    EXPECT_EQ(FragmentsOnShow().size(), 5u);
    game.Run(8);
    EXPECT_TRUE(FragmentsOnShow().empty());
    EXPECT_TRUE(manager.pathFragments.empty());
}

TEST_F(PooledRoadsTest, EveryActiveEnemyOfThePoolsCountsAsAlive) {
    EXPECT_EQ(manager.EnemiesRemainAlive(), 0);
    ObjectPooler& runners = *ObjectPoolerManager::Instance->eRunnerPooler.Get();
    ObjectPooler& ghosts = *ObjectPoolerManager::Instance->eGhostPooler.Get();
    Entity* a = runners.GetPooledObject();
    a->SetActive(true);
    Entity* b = runners.GetPooledObject();
    b->SetActive(true);
    ghosts.GetPooledObject()->SetActive(true);
    // None of them is in enemiesList: minions never are, and a ghost leaves it while invisible.
    EXPECT_TRUE(manager.enemiesList.empty());
    EXPECT_EQ(manager.EnemiesRemainAlive(), 3);
    // The count follows the active state directly, from 3 to 2, with no frame run in between.
    a->SetActive(false);
    EXPECT_EQ(manager.EnemiesRemainAlive(), 2);
}

}  // namespace

// Far from the origin a float step is lost in the sum; the painter must still end, with a
// bounded number of dots, and lay a road of ordinary size dot for dot as before.
TEST(RoadPainterDots, FarWaypointsEndWithBoundedDotsAndNearOnesAreEvenlySpaced) {
    const auto far = RoadPainter::LayDots({{-900000.0f, 0.0f}, {900000.0f, 1.0f}}, 0.12f);
    EXPECT_LE(far.size(), 100'001U);
    const auto near = RoadPainter::LayDots({{0.0f, 0.0f}, {1.2f, 0.0f}, {1.2f, 0.6f}}, 0.12f);
    ASSERT_GE(near.size(), 15U);
    EXPECT_EQ(near.back(), (platform::Vec2{1.2f, 0.6f}));
    for (std::size_t i = 1; i < near.size(); ++i)
        EXPECT_LE(platform::Distance(near[i - 1], near[i]), 0.12f + 1e-4f) << i;
}

#include <cmath>

#include "enemy_field.h"
#include "platform/colliders/colliders.h"
#include "platform/scene/entity_builder.h"
#include "waves/path_grid.h"
#include "waves/path_seeker.h"

namespace {

using platform::Vec3;

// A path-finding level: a 20 x 10 grid of half-unit cells from (-5, -2.5), and a wall across
// the straight line from the road's start (-4, 0) to its goal (4, 0), open above.
class EnemyRoutes : public EnemyField {
protected:
    EnemyRoutes() {
        platform::Entity& holder = game.World().CreateEntity("PathLevel");
        holder.SetActive(false);
        grid = holder.AddComponent<PathGrid>();
        grid->width = 20;
        grid->height = 10;
        grid->cellSize = 0.5f;
        grid->origin = {-5.0f, -2.5f};
        pathLevel = holder.AddComponent<WaveManager>();
        pathLevel->SetEnabled(false);
        pathLevel->AStarMap = true;
        holder.SetActive(true);
        controller->waveManager = holder.GetRef<WaveManager>();
        wall = &Wall({0, -0.5f}, {1.0f, 4.0f});
        Run(2);
    }
    platform::Entity& Wall(platform::Vec2 at, platform::Vec2 size) {
        platform::Entity& e = game.World().CreateEntity("Wall");
        e.SetLayer(platform::LayerFromName("Obstacle"));
        e.SetPosition({at.x, at.y, 0});
        auto* box = e.AddComponent<platform::BoxCollider2D>();
        box->size = size;
        box->Refresh();
        return e;
    }
    Enemy& Seeker(std::vector<Vec3> road = {{-4, 0, 0}, {4, 0, 0}}) {
        platform::Entity* entity = PoolOf(EnemyTypes::Runner).GetPooledObject();
        Enemy* enemy = EnemyOf(*entity);
        enemy->SetWaypoints(std::move(road));
        enemy->AutoFindPath = true;
        entity->SetActive(true);
        return *enemy;
    }
    // No point of the route lies inside the wall's box (x in -0.5..0.5, y below 1.5).
    static bool GoesAroundTheWall(const std::vector<Vec3>& route) {
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            for (int s = 0; s <= 20; ++s) {
                const Vec3 p =
                    route[i] + (route[i + 1] - route[i]) * (static_cast<float>(s) / 20.0f);
                if (std::fabs(p.x) < 0.5f && p.y < 1.5f) return false;
            }
        }
        return true;
    }
    PathGrid* grid = nullptr;
    WaveManager* pathLevel = nullptr;
    platform::Entity* wall = nullptr;
};

}  // namespace

TEST_F(EnemyRoutes, APathFinderWalksStraightUntilItsRouteArrivesThenFollowsIt) {
    Enemy& runner = Seeker();
    EXPECT_EQ(runner.Waypoints().size(), 2u);  // the road's own points until the answer
    Run(1);
    const std::vector<Vec3>& route = runner.Waypoints();
    ASSERT_GT(route.size(), 2u);
    EXPECT_EQ(route.front(), (Vec3{-4, 0, 0}));
    EXPECT_EQ(route.back(), (Vec3{4, 0, 0}));
    EXPECT_TRUE(GoesAroundTheWall(route));
    EXPECT_EQ(runner.CurrentWaypoint(), 0);
    // It reaches the goal without ever standing in the wall, and costs one health there.
    bool inWall = false;
    while (runner.GetEntity().ActiveInHierarchy() && Now() < 20) {
        Run(1);
        const Vec3 at = runner.GetEntity().Position();
        inWall = inWall || (std::fabs(at.x) < 0.45f && at.y < 1.45f);
    }
    EXPECT_FALSE(inWall);
    EXPECT_FALSE(runner.GetEntity().ActiveInHierarchy());
    EXPECT_EQ(pathLevel->Health(), -1);  // the bare manager started at 0
}

TEST_F(EnemyRoutes, ABuildMakesItAskAgainFromWhereItStandsToTheEndOfItsRoute) {
    Enemy& runner = Seeker();
    Run(10);
    const Vec3 before = runner.GetEntity().Position();
    wall->SetPosition({0, 0.5f, 0});  // the wall moves up: the way round is now below
    Run(1);
    grid->Rescan();
    runner.OnTowerConstruct();
    Run(1);
    const std::vector<Vec3>& route = runner.Waypoints();
    ASSERT_GE(route.size(), 2u);
    // From where it stood when it asked (one frame's walk on), to the last point of its route.
    EXPECT_NEAR(platform::Distance(route.front().Xy(), before.Xy()), 1.75f / 60.0f, 1e-4f);
    EXPECT_EQ(route.back(), (Vec3{4, 0, 0}));
    EXPECT_EQ(runner.CurrentWaypoint(), 0);
    for (const Vec3& p : route) EXPECT_FALSE(std::fabs(p.x) < 0.5f && p.y > -1.5f && p.y < 2.5f);
}

TEST_F(EnemyRoutes, ARouteThatCannotBeFoundLeavesTheOldOneAndStartsItOver) {
    Enemy& runner = Seeker();
    Run(1);
    const Route kept = runner.waypoints;
    Wall({0, 0}, {1.0f, 10.0f});  // the way round is closed too
    Run(1);
    grid->Rescan();
    RunSeconds(0.5);
    runner.SetCurrentWaypoint(1);
    runner.OnTowerConstruct();
    Run(1);
    EXPECT_EQ(runner.waypoints, kept);
    EXPECT_EQ(runner.CurrentWaypoint(), 0);
}

TEST_F(EnemyRoutes, AFirstOfItsGroupShowsItsComputedRouteAndFlyersNeverAsk) {
    Enemy& runner = Seeker();
    runner.FirstOne = true;
    Run(1);
    EXPECT_GT(ActiveIn(*pools->pathFragmentPooler.Get()), 15);  // about 10 units, every 0.4
    Enemy& wyvern = Spawn(EnemyTypes::Wyvern, {{-4, 0, 0}, {4, 0, 0}});
    Run(1);
    EXPECT_EQ(wyvern.Waypoints().size(), 2u);
    EXPECT_EQ(wyvern.GetEntity().GetComponent<PathSeeker>(), nullptr);
}

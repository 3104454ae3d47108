#include "platform/pathfinding/grid_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/pathfinding/grid_fixtures.h"
#include "platform/random/random.h"

namespace {

using platform::GridCell;
using platform::GridGraph;
using platform::RoadEnds;
using platform::Vec2;
using platform::WorldBox;

// Obstacles as the level code would see them: a cell is blocked when a box overlaps its inside.
struct Obstacles {
    std::vector<WorldBox> boxes;
    int queries = 0;

    platform::BlockedQuery Query() {
        return [this](Vec2 min, Vec2 max) {
            ++queries;
            for (const WorldBox& b : boxes) {
                if (b.min.x < max.x && min.x < b.max.x && b.min.y < max.y && min.y < b.max.y)
                    return true;
            }
            return false;
        };
    }
};

TEST(GridGraph, ConvertsBetweenCellsAndWorldWithYUp) {
    const GridGraph graph(8, 4, 0.5f, {-2.0f, -1.0f});
    EXPECT_EQ(graph.CellAt({-2.0f, -1.0f}), (GridCell{0, 0}));
    EXPECT_EQ(graph.CellAt({-1.3f, 0.6f}), (GridCell{1, 3}));
    EXPECT_EQ(graph.CellCentre({1, 3}), (Vec2{-1.25f, 0.75f}));
    const WorldBox box = graph.CellBox({7, 0});
    EXPECT_EQ(box.min, (Vec2{1.5f, -1.0f}));
    EXPECT_EQ(box.max, (Vec2{2.0f, -0.5f}));
    // Points outside clamp to the border cells.
    EXPECT_EQ(graph.CellAt({-50.0f, 50.0f}), (GridCell{0, 3}));
    EXPECT_EQ(graph.CellAt({1e30f, -1e30f}), (GridCell{7, 0}));
    EXPECT_FALSE(graph.IsWalkable({8, 0}));
    EXPECT_FALSE(graph.IsWalkable({0, -1}));
}

TEST(GridGraph, NearestNodeSearchesOutwardFromBlockedCellsAndClampsOutsidePoints) {
    // clang-format off
    DrawnGrid grid = DrawGrid({"....",
                               ".###",
                               ".###",
                               "...."});
    // clang-format on
    GridGraph& graph = grid.graph;
    EXPECT_EQ(graph.NearestNode({0.5f, 0.5f}), (GridCell{0, 0}));  // walkable: itself
    // Inside the block at (2, 1), near its lower edge: the cell below is nearest.
    EXPECT_EQ(graph.NearestNode({2.5f, 1.1f}), (GridCell{2, 0}));
    // At (3, 2), upper right of the block: the cell above.
    EXPECT_EQ(graph.NearestNode({3.5f, 2.9f}), (GridCell{3, 3}));
    // Outside the grid, left of a walkable border cell and right of a blocked one.
    EXPECT_EQ(graph.NearestNode({-10.0f, 1.5f}), (GridCell{0, 1}));
    EXPECT_EQ(graph.NearestNode({10.0f, 1.2f}), (GridCell{3, 0}));

    GridGraph blocked(3, 3, 1.0f, {0.0f, 0.0f});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) blocked.SetWalkable({x, y}, false);
    }
    EXPECT_FALSE(blocked.NearestNode({1.5f, 1.5f}).has_value());
}

// The outward search must stop neither too early nor at the first ring that has a candidate.
TEST(GridGraph, NearestNodeMatchesAFullSearchOnARandomGrid) {
    platform::Random random(3);
    GridGraph graph(17, 11, 0.25f, {-1.0f, 2.0f});
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 17; ++x) graph.SetWalkable({x, y}, random.Value() < 0.25f);
    }
    for (int i = 0; i < 400; ++i) {
        const Vec2 p{random.Range(-2.0f, 4.5f), random.Range(1.0f, 5.5f)};
        float bestDistance = 1e30f;
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 17; ++x) {
                if (graph.IsWalkable({x, y})) {
                    bestDistance =
                        std::min(bestDistance, platform::Distance(p, graph.CellCentre({x, y})));
                }
            }
        }
        const auto nearest = graph.NearestNode(p);
        ASSERT_TRUE(nearest.has_value());
        if (graph.IsWalkable(graph.CellAt(p))) {
            EXPECT_EQ(*nearest, graph.CellAt(p));
        } else {
            EXPECT_NEAR(platform::Distance(p, graph.CellCentre(*nearest)), bestDistance, 1e-5f)
                << "point " << p.x << ", " << p.y;
        }
    }
}

TEST(GridGraph, ScanAsksEveryCellAndUpdateBoxOnlyTheCellsAroundTheBox) {
    GridGraph graph(10, 6, 0.5f, {0.0f, 0.0f});
    Obstacles obstacles;
    obstacles.boxes.push_back({{1.0f, 1.0f}, {2.0f, 1.5f}});  // cells x 2..3, y 2
    graph.Scan(obstacles.Query());
    EXPECT_EQ(obstacles.queries, 60);
    EXPECT_FALSE(graph.IsWalkable({2, 2}));
    EXPECT_FALSE(graph.IsWalkable({3, 2}));
    EXPECT_TRUE(graph.IsWalkable({1, 2}));  // shares only an edge with the box
    EXPECT_TRUE(graph.IsWalkable({2, 3}));

    // An obstacle appears elsewhere; a box update far from it must not see it.
    obstacles.boxes.push_back({{4.0f, 2.0f}, {4.5f, 2.5f}});  // cell (8, 4)
    obstacles.queries = 0;
    graph.UpdateBox({{0.2f, 0.2f}, {0.8f, 0.8f}}, obstacles.Query());
    EXPECT_EQ(obstacles.queries, 4);  // cells 0..1 in x and y
    EXPECT_TRUE(graph.IsWalkable({8, 4}));
    // The box exactly on the obstacle asks the cells touching it too.
    obstacles.queries = 0;
    graph.UpdateBox({{4.0f, 2.0f}, {4.5f, 2.5f}}, obstacles.Query());
    EXPECT_EQ(obstacles.queries, 9);
    EXPECT_FALSE(graph.IsWalkable({8, 4}));
    EXPECT_TRUE(graph.IsWalkable({7, 4}));

    obstacles.boxes.clear();
    graph.UpdateBox({{1.0f, 1.0f}, {2.0f, 1.5f}}, obstacles.Query());
    EXPECT_TRUE(graph.IsWalkable({2, 2}));
    EXPECT_TRUE(graph.IsWalkable({3, 2}));
}

TEST(GridGraph, AreasFollowChangesAndNeverJoinThroughACutCorner) {
    // clang-format off
    DrawnGrid grid = DrawGrid({"..#..",
                               "..#..",
                               "###..",
                               "...#.",
                               "..#.."});
    // clang-format on
    GridGraph& graph = grid.graph;
    const GridCell topLeft{0, 4};
    const GridCell bottomLeft{0, 0};
    const GridCell right{4, 4};
    const GridCell pocket{3, 0};  // joins the right side through (4, 0)
    EXPECT_FALSE(graph.IsConnected(topLeft, right));
    EXPECT_FALSE(graph.IsConnected(topLeft, bottomLeft));
    EXPECT_TRUE(graph.IsConnected(pocket, right));
    // Cell (2, 1) meets (3, 2) only at a corner: no connection.
    EXPECT_FALSE(graph.IsConnected({1, 1}, {3, 2}));
    EXPECT_EQ(graph.AreaOf({2, 2}), 0);
    EXPECT_FALSE(graph.IsConnected({2, 2}, {2, 2}));

    graph.SetWalkable({2, 3}, true);  // opens the wall between the top-left room and the right
    EXPECT_TRUE(graph.IsConnected(topLeft, right));
    EXPECT_TRUE(graph.IsConnected(topLeft, pocket));
    graph.SetWalkable({3, 1}, true);
    EXPECT_TRUE(graph.IsConnected(bottomLeft, right));
    graph.SetWalkable({2, 3}, false);
    EXPECT_FALSE(graph.IsConnected(topLeft, right));
    EXPECT_TRUE(graph.IsConnected(bottomLeft, right));
}

// A corridor two cells high with a road along it, and a second road in a room above it.
class RoadBlockingTest : public ::testing::Test {
protected:
    // clang-format off
    DrawnGrid grid = DrawGrid({"........",
                               "........",
                               "########",
                               "........",
                               "........"});
    // clang-format on
    const RoadEnds corridor{{0.5f, 0.5f}, {7.5f, 1.5f}};
    const RoadEnds room{{0.5f, 4.5f}, {7.5f, 3.5f}};
    const WorldBox cutsRoom{{3.0f, 3.0f}, {4.0f, 5.0f}};         // both rows of the room
    const WorldBox narrowsCorridor{{3.0f, 0.0f}, {4.0f, 1.0f}};  // one of two rows
    const WorldBox cutsCorridor{{3.0f, 0.0f}, {4.0f, 2.0f}};
};

TEST_F(RoadBlockingTest, TestBlocksAnyRoadLeavesTheGridAsItWas) {
    GridGraph& graph = grid.graph;
    const std::vector<RoadEnds> roads = {corridor, room};
    const auto before = Snapshot(graph);

    EXPECT_FALSE(graph.TestBlocksAnyRoad(narrowsCorridor, roads));
    EXPECT_EQ(Snapshot(graph), before);
    EXPECT_TRUE(graph.TestBlocksAnyRoad(cutsCorridor, roads));
    EXPECT_EQ(Snapshot(graph), before);
    // The first road passes and the second fails: nothing of the first stays applied either.
    EXPECT_TRUE(graph.TestBlocksAnyRoad(cutsRoom, roads));
    EXPECT_EQ(Snapshot(graph), before);

    // The same again when the areas were not computed before the test.
    graph.SetWalkable({0, 2}, true);
    graph.SetWalkable({0, 2}, false);
    EXPECT_TRUE(graph.TestBlocksAnyRoad(cutsRoom, roads));
    EXPECT_EQ(Snapshot(graph), before);

    // A box over a road's end cuts it; a road whose end is already blocked is cut by any box.
    EXPECT_TRUE(graph.TestBlocksAnyRoad({{0.0f, 0.0f}, {0.5f, 0.5f}}, roads));
    const RoadEnds intoWall{{0.5f, 0.5f}, {2.5f, 2.5f}};
    EXPECT_TRUE(graph.TestBlocksAnyRoad({{6.0f, 3.0f}, {7.0f, 4.0f}}, std::vector{intoWall}));
    EXPECT_EQ(Snapshot(graph), before);
    EXPECT_FALSE(graph.TestBlocksAnyRoad(cutsRoom, {}));
}

TEST_F(RoadBlockingTest, TryCommitBoxKeepsAnOpenPlacementAndRevertsACut) {
    GridGraph& graph = grid.graph;
    const std::vector<RoadEnds> roads = {corridor, room};
    const auto before = Snapshot(graph);

    EXPECT_FALSE(graph.TryCommitBox(cutsRoom, roads));
    EXPECT_EQ(Snapshot(graph), before);

    EXPECT_TRUE(graph.TryCommitBox(narrowsCorridor, roads));
    EXPECT_FALSE(graph.IsWalkable({3, 0}));
    EXPECT_TRUE(graph.IsWalkable({3, 1}));
    EXPECT_TRUE(graph.IsWalkable({2, 0}));  // shares only an edge with the box
    // With one row taken, the other row of that column now cuts the corridor.
    const auto narrowed = Snapshot(graph);
    EXPECT_FALSE(graph.TryCommitBox({{3.2f, 1.2f}, {3.8f, 1.8f}}, roads));
    EXPECT_EQ(Snapshot(graph), narrowed);
    EXPECT_TRUE(graph.TestBlocksAnyRoad({{3.2f, 1.2f}, {3.8f, 1.8f}}, roads));
}

}  // namespace

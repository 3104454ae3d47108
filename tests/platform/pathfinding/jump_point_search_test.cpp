/*
 * Checks jump-point search against a reference search, first on small drawn grids with known
 * shortest lengths, then on seeded random ones. Both searches get the same grid and ends and must
 * agree on whether a route exists and how long it is. A right length alone would not show that the
 * route is legal, so IsWalkableRoute then walks it cell by cell. One searcher and one route vector
 * serve many queries, so results must not depend on an earlier query.
 */
#include "platform/pathfinding/jump_point_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pathfinding/grid_fixtures.h"
#include "platform/random/random.h"

namespace {

using platform::GridCell;
using platform::GridGraph;
using platform::JumpPointSearch;

constexpr double SQRT2 = 1.4142135623730951;

// Walks the route cell by cell: every step must stay on walkable cells and never cut a corner.
::testing::AssertionResult IsWalkableRoute(const GridGraph& graph,
                                           const std::vector<GridCell>& route) {
    for (std::size_t i = 1; i < route.size(); ++i) {
        // The difference of two comparisons is the sign of the move: from x 5 to x 2 it is 0 - 1 =
        // -1.
        const int dx = (route[i].x > route[i - 1].x) - (route[i].x < route[i - 1].x);
        const int dy = (route[i].y > route[i - 1].y) - (route[i].y < route[i - 1].y);
        const int ax = std::abs(route[i].x - route[i - 1].x);
        const int ay = std::abs(route[i].y - route[i - 1].y);
        // This check must come before the walk: with 3 cells across and 1 up, unit diagonal steps
        // would pass the end of the segment without ever equalling it, and the loop would not
        // stop.
        if (ax != 0 && ay != 0 && ax != ay) {
            return ::testing::AssertionFailure()
                   << "segment " << i << " is not one of the 8 directions";
        }
        // Two equal cells in a row make no steps and pass. The walk tests the cells it steps onto,
        // so the first cell of the route is not itself tested.
        for (GridCell c = route[i - 1]; !(c == route[i]);) {
            if (dx != 0 && dy != 0 &&
                (!graph.IsWalkable({c.x + dx, c.y}) || !graph.IsWalkable({c.x, c.y + dy}))) {
                return ::testing::AssertionFailure() << "corner cut at " << c.x << "," << c.y;
            }
            c = {c.x + dx, c.y + dy};
            if (!graph.IsWalkable(c)) {
                return ::testing::AssertionFailure() << "blocked cell " << c.x << "," << c.y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct DrawnCase {
    const char* name;
    std::vector<std::string> rows;
    double length;  // negative: unreachable
};

// Straight steps cost 1 and diagonals SQRT2. In the gap case the route drops one row by a
// diagonal, goes four cells straight through the gap and rises by another diagonal: 4 + 2 * SQRT2.
TEST(JumpPointSearch, FindsOptimalRoutesOnDrawnGrids) {
    // clang-format off
    const std::vector<DrawnCase> cases = {
        {"open field, pure diagonal then straight",
         {"......G",
          ".......",
          ".......",
          "S......"}, 3 * SQRT2 + 3},
        {"start equals goal (no goal drawn)",
         {"...",
          ".S.",
          "..."}, 0.0},
        {"wall with a gap near the bottom",
         {"...#...",
          "...#...",
          "S..#..G",
          ".......",
          "...#..."}, 4 + 2 * SQRT2},
        {"diagonal squeeze between two blocks is forbidden",
         {"#G",
          "S#"}, -1.0},
        {"squeeze forces the long way round",
         {"....",
          ".#G.",
          ".S#.",
          "...."}, 6.0},
        {"goal walled in",
         {"S....",
          "...#.",
          "..#G#",
          "...#."}, -1.0},
        {"corridor that doubles back",
         {"S#...",
          ".#.#.",
          ".#.#.",
          "...#G"}, 13.0},
    };
    // clang-format on
    JumpPointSearch search;
    std::vector<GridCell> route;
    for (const DrawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnGrid grid = DrawGrid(c.rows);
        // The reference search pins the drawn expectations, and jump-point search must match.
        EXPECT_NEAR(ReferenceLength(grid.graph, grid.start, grid.goal), c.length, 1e-9);
        const bool found = search.FindRoute(grid.graph, grid.start, grid.goal, route);
        if (c.length < 0.0) {
            EXPECT_FALSE(found);
            EXPECT_TRUE(route.empty());
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(route.front(), grid.start);
        EXPECT_EQ(route.back(), grid.goal);
        EXPECT_NEAR(platform::RouteLength(route), c.length, 1e-5);
        EXPECT_TRUE(IsWalkableRoute(grid.graph, route));
    }
}

TEST(JumpPointSearch, BlockedEndsHaveNoRoute) {
    DrawnGrid grid = DrawGrid({"S.#", "..G"});
    JumpPointSearch search;
    // Filled beforehand so that the empty check proves the failed search cleared it.
    std::vector<GridCell> route{{9, 9}};
    // y counts up from the bottom row, so {2, 1} is the '#' at the end of the first string.
    EXPECT_FALSE(search.FindRoute(grid.graph, grid.start, {2, 1}, route));
    EXPECT_TRUE(route.empty());
    grid.graph.SetWalkable(grid.start, false);
    EXPECT_FALSE(search.FindRoute(grid.graph, grid.start, grid.goal, route));
}

// Random obstacle fields against plain Dijkstra, reusing one searcher across grids and queries
// so that stale state from an earlier query would show. Some grids are wider and higher than 64
// cells, so that jumps cross from one word of cell bits to the next.
TEST(JumpPointSearch, MatchesPlainDijkstraOnRandomGrids) {
    platform::Random random(7);
    JumpPointSearch search;
    std::vector<GridCell> route;
    int routesChecked = 0;
    for (int gridIndex = 0; gridIndex < 60; ++gridIndex) {
        // Every fourth grid is large: 15 large ones with 8 queries and 45 small ones with 25 give
        // 1245 queries in all.
        const bool large = gridIndex % 4 == 0;
        const int width = large ? random.Range(60, 140) : random.Range(2, 40);
        const int height = large ? random.Range(60, 100) : random.Range(2, 30);
        const float density = random.Range(0.0f, 0.45f);
        GridGraph graph(width, height, 1.0f, {0.0f, 0.0f});
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) graph.SetWalkable({x, y}, random.Value() >= density);
        }
        for (int q = 0; q < (large ? 8 : 25); ++q) {
            const GridCell a{random.Range(0, width), random.Range(0, height)};
            const GridCell b{random.Range(0, width), random.Range(0, height)};
            const double expected = ReferenceLength(graph, a, b);
            const bool found = search.FindRoute(graph, a, b, route);
            // Ends are drawn without regard to walls, so blocked or cut-off ones occur too; the
            // reference's negative length then has to go with a failed search.
            ASSERT_EQ(found, expected >= 0.0) << "grid " << gridIndex << " query " << q;
            if (!found) continue;
            ASSERT_NEAR(platform::RouteLength(route), expected, 1e-4) << "grid " << gridIndex;
            ASSERT_TRUE(IsWalkableRoute(graph, route)) << "grid " << gridIndex;
            ASSERT_EQ(route.front(), a);
            ASSERT_EQ(route.back(), b);
            ++routesChecked;
        }
    }
    // Without this floor the test could pass while nearly all queries had no route and skipped the
    // length and walk checks.
    EXPECT_GT(routesChecked, 500);
}

}  // namespace

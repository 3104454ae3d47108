// Path service timings on grids of a level's size (64 x 36 cells over the 17.8 x 10 unit view):
// a route across open ground with a few walls, a route through a maze, and the "can I build
// here" test that runs every frame while the player drags a tower.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "platform/pathfinding/path_service.h"
#include "platform/random/random.h"

namespace {

using platform::GridCell;
using platform::GridGraph;
using platform::PathService;
using platform::Vec2;

constexpr int WIDTH = 64;
constexpr int HEIGHT = 36;
constexpr float CELL = 10.0f / HEIGHT;

GridGraph EmptyLevelGrid() {
    return GridGraph(WIDTH, HEIGHT, CELL, {-0.5f * WIDTH * CELL, -5.0f});
}

// Three walls across most of the field, with gaps at alternating ends, and a few tower blocks.
GridGraph OpenFieldWithWalls() {
    GridGraph graph = EmptyLevelGrid();
    for (int y = 0; y < 30; ++y) graph.SetWalkable({16, y}, false);
    for (int y = 6; y < HEIGHT; ++y) graph.SetWalkable({32, y}, false);
    for (int y = 0; y < 28; ++y) graph.SetWalkable({48, y}, false);
    for (const GridCell c : {GridCell{8, 20}, {24, 10}, {40, 25}, {56, 12}}) {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) graph.SetWalkable({c.x + dx, c.y + dy}, false);
        }
    }
    return graph;
}

// A perfect maze of one-cell corridors (cells with odd coordinates), carved by a seeded
// depth-first walk, so there is exactly one route between any two corridor cells.
GridGraph Maze() {
    GridGraph graph = EmptyLevelGrid();
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) graph.SetWalkable({x, y}, false);
    }
    platform::Random random(11);
    std::vector<GridCell> stack{{1, 1}};
    graph.SetWalkable({1, 1}, true);
    while (!stack.empty()) {
        const GridCell c = stack.back();
        std::vector<GridCell> next;
        for (const GridCell d : {GridCell{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
            const GridCell n{c.x + d.x, c.y + d.y};
            if (n.x >= 1 && n.y >= 1 && n.x < WIDTH - 1 && n.y < HEIGHT - 1 &&
                !graph.IsWalkable(n)) {
                next.push_back(n);
            }
        }
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        const GridCell n =
            next[static_cast<std::size_t>(random.Range(0, static_cast<int>(next.size())))];
        graph.SetWalkable({(c.x + n.x) / 2, (c.y + n.y) / 2}, true);
        graph.SetWalkable(n, true);
        stack.push_back(n);
    }
    return graph;
}

void RouteAcross(benchmark::State& state, GridGraph graph, GridCell from, GridCell to) {
    PathService service(std::move(graph));
    const Vec2 start = service.Graph().CellCentre(from);
    const Vec2 goal = service.Graph().CellCentre(to);
    std::vector<Vec2> points;
    if (!service.FindPath(start, goal, points)) state.SkipWithError("no route");
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.FindPath(start, goal, points));
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = static_cast<double>(points.size());
}

void BM_RouteOpenFieldWithWalls(benchmark::State& state) {
    RouteAcross(state, OpenFieldWithWalls(), {1, 18}, {62, 18});
}
BENCHMARK(BM_RouteOpenFieldWithWalls);

void BM_RouteMaze(benchmark::State& state) {
    RouteAcross(state, Maze(), {1, 1}, {61, 33});
}
BENCHMARK(BM_RouteMaze);

// Two roads across the maze and a tower on the middle of the first road's route, so the test
// floods the grid, finds the cut and restores everything, as it does each frame of a drag.
void BM_TestBlocksAnyRoadMaze(benchmark::State& state) {
    PathService service(Maze());
    GridGraph& graph = service.Graph();
    const std::vector<platform::RoadEnds> roads = {
        {graph.CellCentre({1, 1}), graph.CellCentre({61, 33})},
        {graph.CellCentre({1, 33}), graph.CellCentre({61, 1})},
    };
    std::vector<Vec2> points;
    service.FindPath(roads[0].start, roads[0].goal, points);
    const Vec2 middle = points[points.size() / 2];
    const platform::WorldBox box{{middle.x - 0.4f * CELL, middle.y - 0.4f * CELL},
                                 {middle.x + 0.4f * CELL, middle.y + 0.4f * CELL}};
    if (!graph.TestBlocksAnyRoad(box, roads)) state.SkipWithError("the box should cut a road");
    for (auto _ : state) benchmark::DoNotOptimize(graph.TestBlocksAnyRoad(box, roads));
}
BENCHMARK(BM_TestBlocksAnyRoadMaze);

}  // namespace

BENCHMARK_MAIN();

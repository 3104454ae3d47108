#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/pathfinding/grid_graph.h"

namespace platform {

// The octile distance between two cells: 1 per straight step and sqrt(2) per diagonal one.
double OctileDistance(GridCell a, GridCell b);
// The length of a route given by its turning cells.
double RouteLength(std::span<const GridCell> route);

// Optimal routes on a GridGraph by jump-point search (A* that skips the many equally short
// routes of open ground and expands only the cells where an optimal route may turn). It needs
// no preprocessing, so it stays right while cells change. One searcher keeps its buffers between
// queries: after the first query on a grid of a given size it allocates nothing more (besides
// growing the caller's route vector).
class JumpPointSearch {
public:
    // Fills `route` with the cells where an optimal route turns, start first and goal last (just
    // the start when the two are the same). Between two consecutive cells the route runs in one
    // of the eight directions. False, with `route` empty, when either end is blocked or no route
    // joins them.
    bool FindRoute(const GridGraph& graph, GridCell start, GridCell goal,
                   std::vector<GridCell>& route);

private:
    struct NodeState {
        float g = 0.0f;
        std::int32_t parent = -1;
        std::uint32_t generation = 0;
        bool closed = false;
    };
    struct OpenEntry {
        float f;
        float g;
        std::int32_t node;
    };

    void BeginQuery(const GridGraph& graph);
    void ExpandSuccessors(int node);
    void Relax(int from, int to);
    // Each returns the jump point's padded index, or -1; col and row are padded coordinates.
    int JumpHorizontal(int col, int row, int dir) const;
    int JumpVertical(int col, int row, int dir) const;
    int JumpDiagonal(int col, int row, int dx, int dy) const;
    bool IsOpenCell(int index) const { return cells[index] != 0; }
    float Octile(int a, int b) const;
    void PushOpen(int node, float g);
    void BuildRoute(const GridGraph& graph, std::vector<GridCell>& route) const;

    std::vector<NodeState> nodes;
    std::vector<OpenEntry> open;
    std::uint32_t generation = 0;
    const std::uint8_t* cells = nullptr;
    const CellBits* bits = nullptr;
    int stride = 0;
    int goalIndex = -1;
    int goalCol = -1;
    int goalRow = -1;
};

}  // namespace platform

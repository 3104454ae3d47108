#pragma once

#include <cmath>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "platform/pathfinding/grid_graph.h"

// A grid drawn as text, top row first: '#' blocked, anything else walkable, 'S' and 'G' mark
// the start and goal cells (the goal is the start when none is drawn). Cells are one unit wide and
// the lower-left corner is the origin.
struct DrawnGrid {
    platform::GridGraph graph;
    platform::GridCell start;
    platform::GridCell goal;
};

inline DrawnGrid DrawGrid(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    DrawnGrid drawn{platform::GridGraph(width, height, 1.0f, {0.0f, 0.0f}), {}, {}};
    bool hasGoal = false;
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            drawn.graph.SetWalkable({x, y}, c != '#');
            if (c == 'S') drawn.start = {x, y};
            if (c == 'G') {
                drawn.goal = {x, y};
                hasGoal = true;
            }
        }
    }
    if (!hasGoal) drawn.goal = drawn.start;
    return drawn;
}

// Every cell's walkability and area, to show that an operation left the grid as it was.
inline std::vector<int> Snapshot(const platform::GridGraph& graph) {
    std::vector<int> cells;
    for (int y = 0; y < graph.Height(); ++y) {
        for (int x = 0; x < graph.Width(); ++x) {
            cells.push_back(graph.IsWalkable({x, y}) ? 1 : 0);
            cells.push_back(graph.AreaOf({x, y}));
        }
    }
    return cells;
}

// Plain Dijkstra over single steps with the same move rules: the reference for optimal lengths.
// Returns a negative length when the goal cannot be reached.
inline double ReferenceLength(const platform::GridGraph& graph, platform::GridCell start,
                              platform::GridCell goal) {
    if (!graph.IsWalkable(start) || !graph.IsWalkable(goal)) return -1.0;
    const int w = graph.Width();
    std::vector<double> dist(static_cast<std::size_t>(w * graph.Height()), 1e18);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    dist[static_cast<std::size_t>(start.y * w + start.x)] = 0.0;
    queue.push({0.0, start.y * w + start.x});
    while (!queue.empty()) {
        const auto [d, index] = queue.top();
        queue.pop();
        if (d > dist[static_cast<std::size_t>(index)]) continue;
        const platform::GridCell cell{index % w, index / w};
        if (cell == goal) return d;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const platform::GridCell next{cell.x + dx, cell.y + dy};
                if ((dx == 0 && dy == 0) || !graph.IsWalkable(next)) continue;
                if (dx != 0 && dy != 0 &&
                    (!graph.IsWalkable({cell.x + dx, cell.y}) ||
                     !graph.IsWalkable({cell.x, cell.y + dy}))) {
                    continue;
                }
                const double nd = d + ((dx != 0 && dy != 0) ? std::sqrt(2.0) : 1.0);
                auto& slot = dist[static_cast<std::size_t>(next.y * w + next.x)];
                if (nd < slot) {
                    slot = nd;
                    queue.push({nd, next.y * w + next.x});
                }
            }
        }
    }
    return -1.0;
}

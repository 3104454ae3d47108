/*
 * Finds shortest routes on a padded grid with A*, where successors are distant jump points rather
 * than adjacent cells. FindRoute prepares the buffers, then repeatedly takes the best open node
 * and expands it; the expansion picks directions from the parent's position, the jumps scan the
 * grid's bits and bytes, and Relax records any better cost and parent. Parent links are finally
 * walked back from the goal to give the turning cells. All inner methods work on padded indices
 * and rely on the pointers, stride and goal set at the start of the current query.
 */
#include "platform/pathfinding/jump_point_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// Route lengths are summed in double, while the search keeps its costs in float.
constexpr double SQRT2 = 1.4142135623730951;
constexpr float SQRT2_F = 1.41421356f;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The open list pops the lowest f; among equal f the deeper node, which reaches the goal sooner.
bool IsWorse(float fa, float ga, float fb, float gb) {
    return fa > fb || (fa == fb && ga < gb);
}

}  // namespace

double OctileDistance(GridCell a, GridCell b) {
    const int dx = std::abs(a.x - b.x);
    const int dy = std::abs(a.y - b.y);
    // The shorter axis is covered diagonally and the rest straight: from (0, 0) to (5, 2) that is
    // 3 + 2 * 1.414, about 5.83.
    return static_cast<double>(std::max(dx, dy) - std::min(dx, dy)) +
           SQRT2 * static_cast<double>(std::min(dx, dy));
}

double RouteLength(std::span<const GridCell> route) {
    double length = 0.0;
    // Exact for turning cells, since each leg is purely straight or purely diagonal. An empty or
    // one-cell route has length 0.
    for (std::size_t i = 1; i < route.size(); ++i) length += OctileDistance(route[i - 1], route[i]);
    return length;
}

bool JumpPointSearch::FindRoute(const GridGraph& graph, GridCell start, GridCell goal,
                                std::vector<GridCell>& route) {
    route.clear();
    if (!graph.IsWalkable(start) || !graph.IsWalkable(goal)) return false;
    if (start == goal) {
        route.push_back(start);
        return true;
    }
    // This must precede the writes to nodes below, as it sizes them and sets the generation. The
    // goal fields must be set before the first PushOpen, whose estimate reads goalIndex.
    BeginQuery(graph);
    goalIndex = graph.PaddedIndex(goal);
    goalCol = goal.x + 1;
    goalRow = goal.y + 1;
    const int startIndex = graph.PaddedIndex(start);
    NodeState& first = nodes[static_cast<std::size_t>(startIndex)];
    first = {0.0f, -1, generation, false};
    PushOpen(startIndex, 0.0f);
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), [](const OpenEntry& a, const OpenEntry& b) {
            return IsWorse(a.f, a.g, b.f, b.g);
        });
        const OpenEntry entry = open.back();
        open.pop_back();
        NodeState& state = nodes[static_cast<std::size_t>(entry.node)];
        // A node may sit in the open list several times; only its best entry counts.
        if (state.closed || entry.g > state.g) continue;
        state.closed = true;
        // The goal is tested when popped, not when pushed, because its first entry may come from a
        // longer route that a later Relax improves.
        if (entry.node == goalIndex) {
            BuildRoute(graph, route);
            return true;
        }
        ExpandSuccessors(entry.node);
    }
    return false;
}

// Takes the cell pointers afresh for each query, so changes made to the grid in between are seen.
void JumpPointSearch::BeginQuery(const GridGraph& graph) {
    const PaddedCells padded = graph.Padded();
    cells = padded.cells;
    bits = &graph.Bits();
    stride = padded.stride;
    const auto size =
        static_cast<std::size_t>(padded.stride) * static_cast<std::size_t>(padded.rows);
    // Fresh states have generation 0, which no running query uses, so they read as unvisited.
    if (nodes.size() != size) {
        nodes.assign(size, NodeState{});
        generation = 0;
    }
    open.clear();
    // States of earlier queries carry older generations and read as unvisited.
    if (++generation == 0) {
        std::fill(nodes.begin(), nodes.end(), NodeState{});
        generation = 1;
    }
}

// Successors without corner cutting: a diagonal arrival has no forced neighbours (both cells
// beside the step were free); a straight arrival has one beside it when the cell diagonally
// behind is blocked, since no shorter route could then reach that side.
void JumpPointSearch::ExpandSuccessors(int node) {
    const int col = node % stride;
    const int row = node / stride;
    const auto relaxJump = [&](int jump) {
        if (jump >= 0) Relax(node, jump);
    };
    const int parent = nodes[static_cast<std::size_t>(node)].parent;
    // Only the start has no parent. It has no arrival direction to prune by, so all eight
    // directions are tried.
    if (parent < 0) {
        for (const int d : {-1, 1}) {
            relaxJump(JumpHorizontal(col, row, d));
            relaxJump(JumpVertical(col, row, d));
            relaxJump(JumpDiagonal(col, row, d, 1));
            relaxJump(JumpDiagonal(col, row, d, -1));
        }
        return;
    }
    // A parent can be many cells away, so only the signs matter; a jump is straight or diagonal,
    // which makes them the exact direction.
    const int dx = Sign(col - parent % stride);
    const int dy = Sign(row - parent / stride);
    if (dx != 0 && dy != 0) {
        relaxJump(JumpHorizontal(col, row, dx));
        relaxJump(JumpVertical(col, row, dy));
        relaxJump(JumpDiagonal(col, row, dx, dy));
    } else if (dx != 0) {
        relaxJump(JumpHorizontal(col, row, dx));
        for (const int side : {-1, 1}) {
            // With stride 12, a node at 40 reached from 37 has dx 1. For side 1, cell 52 must be
            // open and cell 51 blocked; the jumps then go straight up and diagonally up and right.
            if (IsOpenCell(node + side * stride) && !IsOpenCell(node + side * stride - dx)) {
                relaxJump(JumpVertical(col, row, side));
                relaxJump(JumpDiagonal(col, row, dx, side));
            }
        }
    } else {
        relaxJump(JumpVertical(col, row, dy));
        for (const int side : {-1, 1}) {
            if (IsOpenCell(node + side) && !IsOpenCell(node + side - dy * stride)) {
                relaxJump(JumpHorizontal(col, row, side));
                relaxJump(JumpDiagonal(col, row, side, dy));
            }
        }
    }
}

void JumpPointSearch::Relax(int from, int to) {
    const float g = nodes[static_cast<std::size_t>(from)].g + Octile(from, to);
    NodeState& state = nodes[static_cast<std::size_t>(to)];
    // A state of an older generation is overwritten whatever its cost. An equal cost is refused as
    // well, which avoids duplicate heap entries for no gain.
    if (state.generation == generation && (state.closed || state.g <= g)) return;
    state = {g, from, generation, false};
    // The earlier entry of an improved node stays in the heap and is skipped in FindRoute, since
    // its g is now larger than the state's.
    PushOpen(to, g);
}

// A straight jump runs until a blocked cell (no jump point) or a cell with a forced neighbour
// (a jump point); the goal counts when it comes first.
int JumpPointSearch::JumpHorizontal(int col, int row, int dir) const {
    const std::uint64_t* line = bits->Row(row);
    const std::uint64_t* above = bits->Row(row + 1);
    const std::uint64_t* below = bits->Row(row - 1);
    const LineStop stop =
        dir > 0 ? ScanForward(line, above, below, col) : ScanBackward(line, above, below, col);
    // The goal is checked before the blocked result, since it can lie in open cells ahead of the
    // wall that ends the scan. From column 2 with the goal at column 6 and a wall at column 9, the
    // jump returns the goal, not -1.
    if (row == goalRow && (dir > 0 ? goalCol > col && goalCol <= stop.index
                                   : goalCol < col && goalCol >= stop.index)) {
        return goalIndex;
    }
    return stop.blocked ? -1 : row * stride + stop.index;
}

// The same scan on the column bits: positions along the line are rows, so stop.index is multiplied
// by the stride here.
int JumpPointSearch::JumpVertical(int col, int row, int dir) const {
    const std::uint64_t* line = bits->Column(col);
    const std::uint64_t* right = bits->Column(col + 1);
    const std::uint64_t* left = bits->Column(col - 1);
    const LineStop stop =
        dir > 0 ? ScanForward(line, right, left, row) : ScanBackward(line, right, left, row);
    if (col == goalCol && (dir > 0 ? goalRow > row && goalRow <= stop.index
                                   : goalRow < row && goalRow >= stop.index)) {
        return goalIndex;
    }
    return stop.blocked ? -1 : stop.index * stride + col;
}

int JumpPointSearch::JumpDiagonal(int col, int row, int dx, int dy) const {
    const int stepY = dy * stride;
    int node = row * stride + col;
    for (;;) {
        // Both side cells and the target must be open, which forbids corner cutting. From 40 going
        // up and right with stride 12, these are 41, 52 and 53. The blocked border ends the loop
        // at the latest.
        if (!IsOpenCell(node + dx) || !IsOpenCell(node + stepY) || !IsOpenCell(node + dx + stepY)) {
            return -1;
        }
        node += dx + stepY;
        col += dx;
        row += dy;
        if (node == goalIndex) return node;
        // A cell from which a straight jump succeeds is itself the jump point, because the route
        // may turn there. The straight target is found again when this cell is expanded.
        if (JumpHorizontal(col, row, dx) >= 0 || JumpVertical(col, row, dy) >= 0) return node;
    }
}

float JumpPointSearch::Octile(int a, int b) const {
    const int dx = std::abs(a % stride - b % stride);
    const int dy = std::abs(a / stride - b / stride);
    // Serves both as step cost and as estimate to the goal. It ignores walls, so apart from float
    // rounding it does not exceed the true remaining length.
    return static_cast<float>(std::max(dx, dy) - std::min(dx, dy)) +
           SQRT2_F * static_cast<float>(std::min(dx, dy));
}

void JumpPointSearch::PushOpen(int node, float g) {
    open.push_back({g + Octile(node, goalIndex), g, node});
    std::push_heap(open.begin(), open.end(), [](const OpenEntry& a, const OpenEntry& b) {
        return IsWorse(a.f, a.g, b.f, b.g);
    });
}

void JumpPointSearch::BuildRoute(const GridGraph& graph, std::vector<GridCell>& route) const {
    // Expects an empty route, and ends after the start, whose parent is -1.
    for (int node = goalIndex; node >= 0; node = nodes[static_cast<std::size_t>(node)].parent) {
        const GridCell cell = graph.CellOfPaddedIndex(node);
        // Drop a cell that lies straight on between its neighbours (forced stops along a line).
        if (route.size() >= 2) {
            const GridCell a = route[route.size() - 2];
            const GridCell b = route.back();
            // Signs are compared because legs differ in length. Walking back over (7, 3), (5, 3),
            // (1, 3), both steps have signs (-1, 0), so (1, 3) replaces (5, 3).
            if (Sign(b.x - a.x) == Sign(cell.x - b.x) && Sign(b.y - a.y) == Sign(cell.y - b.y)) {
                route.back() = cell;
                continue;
            }
        }
        route.push_back(cell);
    }
    std::reverse(route.begin(), route.end());
}

}  // namespace platform

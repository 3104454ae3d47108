/*
 * Keeps a walkable grid in two matching forms, bytes and bits, both padded by a blocked border,
 * and answers world-to-cell lookups and connectivity questions on it. Cell changes mark the area
 * labels stale, and the next question about a walkable cell floods the whole grid anew, so a run
 * of edits costs one relabelling. Placement tests really block the cells under a box, ask the same
 * connectivity question, then either keep the change or undo it from the list of changed cells and
 * the saved labels. Const queries may rewrite the labels and the flood stack, so they share state
 * with each other.
 */
#include "platform/pathfinding/grid_graph.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Box edges that land on cell edges up to float rounding count as lying on them.
constexpr float EDGE_TOLERANCE = 1e-3f;

// Clamps in float first so that points far outside (or NaN) cannot overflow the int conversion.
int ClampCell(float v, int lo, int hi) {
    // The negated comparison is also true for NaN, which therefore gives lo. Callers pass values
    // already floored or ceiled, so the cast below drops no fraction.
    if (!(v > static_cast<float>(lo))) return lo;
    if (v > static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
}

}  // namespace

GridGraph::GridGraph(int width_, int height_, float cellSize_, Vec2 origin_)
    : width(width_), height(height_), cellSize(cellSize_), origin(origin_) {
    assert(width > 0 && height > 0 && cellSize > 0.0f);
    const auto stride = static_cast<std::size_t>(width + 2);
    walkable.assign(stride * static_cast<std::size_t>(height + 2), 0);
    // The bits need their padded size before the loop, because WriteCell sets both forms. Only
    // inner cells are opened, which leaves the border at 0.
    bits.Reset(width + 2, height + 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) WriteCell(PaddedIndex({x, y}), true);
    }
    areas.assign(walkable.size(), 0);
}

bool GridGraph::IsInside(GridCell cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
}

GridCell GridGraph::CellAt(Vec2 world) const {
    const float gx = ToGridX(world.x);
    const float gy = ToGridY(world.y);
    // Floor comes before the clamp, so a point just left of the grid (-0.3) becomes -1 and then
    // column 0.
    return {ClampCell(std::floor(gx), 0, width - 1), ClampCell(std::floor(gy), 0, height - 1)};
}

Vec2 GridGraph::CellCentre(GridCell cell) const {
    return {origin.x + (static_cast<float>(cell.x) + 0.5f) * cellSize,
            origin.y + (static_cast<float>(cell.y) + 0.5f) * cellSize};
}

WorldBox GridGraph::CellBox(GridCell cell) const {
    const Vec2 min{origin.x + static_cast<float>(cell.x) * cellSize,
                   origin.y + static_cast<float>(cell.y) * cellSize};
    return {min, {min.x + cellSize, min.y + cellSize}};
}

bool GridGraph::IsWalkable(GridCell cell) const {
    // The inside test must come first: a cell far outside would give an index beyond the array, or
    // one that wraps into another row.
    return IsInside(cell) && walkable[static_cast<std::size_t>(PaddedIndex(cell))] != 0;
}

void GridGraph::SetWalkable(GridCell cell, bool isWalkable) {
    assert(IsInside(cell));
    const int index = PaddedIndex(cell);
    // An unchanged cell keeps the labels valid, so UpdateBox over an area where nothing moved
    // causes no new flood.
    if ((walkable[static_cast<std::size_t>(index)] != 0) == isWalkable) return;
    WriteCell(index, isWalkable);
    MarkAreasStale();
}

// Takes a padded index and leaves the labels alone; the caller must mark them stale or, as a
// revert does, restore them.
void GridGraph::WriteCell(int paddedIndex, bool open) {
    walkable[static_cast<std::size_t>(paddedIndex)] = open ? 1 : 0;
    const int stride = width + 2;
    bits.Set(paddedIndex % stride, paddedIndex / stride, open);
}

GridCell GridGraph::CellOfPaddedIndex(int index) const {
    const int stride = width + 2;
    // Undoes PaddedIndex. With width 10 the stride is 12, so cell (0, 0) has index 13, and 13 % 12
    // - 1 and 13 / 12 - 1 both give 0. Border indices give cells outside the grid.
    return {index % stride - 1, index / stride - 1};
}

// Searches square rings of growing radius around the clamped cell, comparing squared distances in
// cell units. Cells of a ring that fall outside the grid fail IsWalkable and are skipped.
std::optional<GridCell> GridGraph::NearestNode(Vec2 world) const {
    const GridCell under = CellAt(world);
    if (IsWalkable(under)) return under;
    const float px = ToGridX(world.x);
    const float py = ToGridY(world.y);
    std::optional<GridCell> best;
    float bestDistSq = std::numeric_limits<float>::max();
    const auto consider = [&](int x, int y) {
        if (!IsWalkable({x, y})) return;
        const float dx = static_cast<float>(x) + 0.5f - px;
        const float dy = static_cast<float>(y) + 0.5f - py;
        const float d = dx * dx + dy * dy;
        if (d < bestDistSq) {
            bestDistSq = d;
            best = GridCell{x, y};
        }
    };
    const int maxRing = std::max(width, height);
    for (int r = 1; r <= maxRing; ++r) {
        // Every centre on ring r lies at least r - 0.5 cells from the point.
        const float ringMin = static_cast<float>(r) - 0.5f;
        // The first hit is not enough: a corner cell of ring 1 can be about 2.1 cells away while a
        // side cell of ring 2 is only 1.5 away. With a best squared distance of 1.2, ring 2 (1.5 *
        // 1.5 = 2.25) ends the search.
        if (best && ringMin * ringMin > bestDistSq) break;
        for (int x = under.x - r; x <= under.x + r; ++x) {
            consider(x, under.y - r);
            consider(x, under.y + r);
        }
        // The two rows above already took the corners, so the columns leave them out.
        for (int y = under.y - r + 1; y <= under.y + r - 1; ++y) {
            consider(under.x - r, y);
            consider(under.x + r, y);
        }
    }
    return best;
}

// Writes each cell without comparing and marks the labels stale once at the end.
void GridGraph::Scan(const BlockedQuery& isBlocked) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const WorldBox box = CellBox({x, y});
            WriteCell(PaddedIndex({x, y}), !isBlocked(box.min, box.max));
        }
    }
    MarkAreasStale();
}

void GridGraph::UpdateBox(WorldBox box, const BlockedQuery& isBlocked) {
    const CellRange range = RangeTouching(box);
    for (int y = range.minY; y <= range.maxY; ++y) {
        for (int x = range.minX; x <= range.maxX; ++x) {
            const WorldBox cellBox = CellBox({x, y});
            SetWalkable({x, y}, !isBlocked(cellBox.min, cellBox.max));
        }
    }
}

GridGraph::CellRange GridGraph::RangeTouching(WorldBox box) const {
    // The lower bounds clamp up to width or height and the upper ones down to -1, so a box wholly
    // outside gives an empty range instead of an edge cell. With width 10, a box over columns 12
    // to 13 gives min 10 and max 9. A box from 2.0 to 4.0 in grid units gives columns 1 to 4,
    // including the neighbours it only touches.
    return {ClampCell(std::floor(ToGridX(box.min.x) - EDGE_TOLERANCE), 0, width),
            ClampCell(std::floor(ToGridY(box.min.y) - EDGE_TOLERANCE), 0, height),
            ClampCell(std::floor(ToGridX(box.max.x) + EDGE_TOLERANCE), -1, width - 1),
            ClampCell(std::floor(ToGridY(box.max.y) + EDGE_TOLERANCE), -1, height - 1)};
}

GridGraph::CellRange GridGraph::RangeOverlapping(WorldBox box) const {
    // A cell counts when the box covers part of its inside, not when they only share an edge.
    return {ClampCell(std::floor(ToGridX(box.min.x) + EDGE_TOLERANCE), 0, width),
            ClampCell(std::floor(ToGridY(box.min.y) + EDGE_TOLERANCE), 0, height),
            ClampCell(std::ceil(ToGridX(box.max.x) - EDGE_TOLERANCE) - 1.0f, -1, width - 1),
            ClampCell(std::ceil(ToGridY(box.max.y) - EDGE_TOLERANCE) - 1.0f, -1, height - 1)};
}

bool GridGraph::IsConnected(GridCell a, GridCell b) const {
    const int area = AreaOf(a);
    // Blocked cells all have area 0, so without the first test two of them would count as
    // connected.
    return area != 0 && area == AreaOf(b);
}

int GridGraph::AreaOf(GridCell cell) const {
    if (!IsWalkable(cell)) return 0;
    EnsureAreas();
    return areas[static_cast<std::size_t>(PaddedIndex(cell))];
}

void GridGraph::EnsureAreas() const {
    if (!areasStale) return;
    std::fill(areas.begin(), areas.end(), 0);
    int nextLabel = 1;
    // Runs over the padded array; border cells are blocked and never become seeds.
    for (std::size_t i = 0; i < walkable.size(); ++i) {
        if (walkable[i] != 0 && areas[i] == 0) FloodArea(static_cast<int>(i), nextLabel++);
    }
    areasStale = false;
}

// Without corner cutting a diagonal step needs both side cells free, so it never joins cells
// that the four straight steps do not already join: a 4-connected fill gives the same areas.
void GridGraph::FloodArea(int seed, int label) const {
    const int stride = width + 2;
    floodStack.clear();
    floodStack.push_back(seed);
    // A cell is labelled when pushed, not when popped, so it enters the stack only once. Flooded
    // cells are walkable and hence never on the border, which keeps all four neighbour indices
    // inside the array.
    areas[static_cast<std::size_t>(seed)] = label;
    while (!floodStack.empty()) {
        const int cell = floodStack.back();
        floodStack.pop_back();
        for (const int next : {cell - 1, cell + 1, cell - stride, cell + stride}) {
            const auto n = static_cast<std::size_t>(next);
            if (walkable[n] != 0 && areas[n] == 0) {
                areas[n] = label;
                floodStack.push_back(next);
            }
        }
    }
}

bool GridGraph::TestBlocksAnyRoad(WorldBox box, std::span<const RoadEnds> roads) {
    BlockBoxTentatively(box);
    const bool cut = !AreRoadsConnected(roads);
    RevertTentative();
    return cut;
}

// With no roads the check holds trivially and the box is always kept.
bool GridGraph::TryCommitBox(WorldBox box, std::span<const RoadEnds> roads) {
    BlockBoxTentatively(box);
    if (AreRoadsConnected(roads)) {
        // Dropping the list makes the block permanent. Labels flooded during the road check
        // already describe the new grid and stay in use.
        changedCells.clear();
        return true;
    }
    RevertTentative();
    return false;
}

void GridGraph::BlockBoxTentatively(WorldBox box) {
    changedCells.clear();
    const CellRange range = RangeOverlapping(box);
    for (int y = range.minY; y <= range.maxY; ++y) {
        for (int x = range.minX; x <= range.maxX; ++x) {
            const int index = PaddedIndex({x, y});
            // Cells that were blocked before are left off the list, otherwise a revert would open
            // them.
            if (walkable[static_cast<std::size_t>(index)] == 0) continue;
            WriteCell(index, false);
            changedCells.push_back(index);
        }
    }
    if (changedCells.empty()) return;
    // Keep the labels of the grid as it was, so that a revert need not flood again.
    savedAreasValid = !areasStale;
    // The copy must be taken before the labels are marked stale and the road check floods over
    // them.
    if (savedAreasValid) savedAreas = areas;
    MarkAreasStale();
}

void GridGraph::RevertTentative() {
    // When nothing was blocked, no labels were saved for this box; going on could swap in those of
    // an earlier one.
    if (changedCells.empty()) return;
    for (const int index : changedCells) WriteCell(index, true);
    changedCells.clear();
    if (savedAreasValid) {
        // The swap restores the old labels without copying; what lands in savedAreas is
        // overwritten before its next use.
        areas.swap(savedAreas);
        areasStale = false;
    } else {
        // The labels may have been flooded with the box in place, so they cannot be kept.
        areasStale = true;
    }
}

bool GridGraph::AreRoadsConnected(std::span<const RoadEnds> roads) const {
    // Road ends take the cell under them, walkable or not: a road whose end is blocked is cut.
    return std::all_of(roads.begin(), roads.end(), [this](const RoadEnds& road) {
        return IsConnected(CellAt(road.start), CellAt(road.goal));
    });
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/vec.h"
#include "platform/pathfinding/cell_bits.h"

namespace platform {

// A cell of the grid: x is the column from the left, y the row from the bottom.
struct GridCell {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const GridCell&) const = default;
};

// A box in world units.
struct WorldBox {
    Vec2 min;
    Vec2 max;
};

// The two ends of a road that must stay connected: where enemies appear and where they head.
struct RoadEnds {
    Vec2 start;
    Vec2 goal;
};

// Answers whether an obstacle overlaps the world box of one cell; the level code asks physics.
using BlockedQuery = std::function<bool(Vec2 cellMin, Vec2 cellMax)>;

// The cells of a grid as the searches read them: one byte per cell (1 walkable, 0 blocked) with
// a blocked border one cell wide all round, so neighbour reads need no bounds checks.
struct PaddedCells {
    const std::uint8_t* cells = nullptr;
    int stride = 0;  // width + 2
    int rows = 0;    // height + 2
};

// The walkable grid over a level. The grid's lower-left corner sits at `origin` and world y
// points up. Moves are 8-connected without corner cutting: a diagonal step needs both cells
// beside it walkable. A new grid is all walkable.
class GridGraph {
public:
    GridGraph(int width, int height, float cellSize, Vec2 origin);

    int Width() const { return width; }
    int Height() const { return height; }
    float CellSize() const { return cellSize; }
    Vec2 Origin() const { return origin; }

    bool IsInside(GridCell cell) const;
    // The cell under a world point, clamped to the grid.
    GridCell CellAt(Vec2 world) const;
    Vec2 CellCentre(GridCell cell) const;
    WorldBox CellBox(GridCell cell) const;

    bool IsWalkable(GridCell cell) const;  // false outside the grid
    void SetWalkable(GridCell cell, bool walkable);
    // The walkable cell whose centre is nearest the point (the clamped cell under it when that
    // one is walkable); empty when no cell is walkable.
    std::optional<GridCell> NearestNode(Vec2 world) const;

    // Asks the query about every cell.
    void Scan(const BlockedQuery& isBlocked);
    // Asks the query again about every cell that overlaps or touches the box.
    void UpdateBox(WorldBox box, const BlockedQuery& isBlocked);

    // Both cells are walkable and a route joins them.
    bool IsConnected(GridCell a, GridCell b) const;
    // The connected area of a walkable cell (areas are numbered from 1); 0 for a blocked cell.
    int AreaOf(GridCell cell) const;

    // The placement tests block the cells whose inside the box overlaps (a shared edge is not
    // enough) and then ask, road by road, whether the cells under the road's start and goal
    // points (clamped to the grid, walkable or not) are still connected. A road whose end cell
    // is blocked already counts as cut.

    // The "can I build here" test, run while the player drags: true when the box would cut a
    // road. The grid is left exactly as it was, whatever the answer.
    bool TestBlocksAnyRoad(WorldBox box, std::span<const RoadEnds> roads);
    // Keeps the box blocked and returns true when every road stays connected; otherwise leaves
    // the grid exactly as it was and returns false.
    bool TryCommitBox(WorldBox box, std::span<const RoadEnds> roads);

    PaddedCells Padded() const { return {walkable.data(), width + 2, height + 2}; }
    // The same padded cells as bits by rows and by columns.
    const CellBits& Bits() const { return bits; }
    int PaddedIndex(GridCell cell) const { return (cell.y + 1) * (width + 2) + cell.x + 1; }
    GridCell CellOfPaddedIndex(int index) const;

private:
    struct CellRange {
        int minX, minY, maxX, maxY;  // inclusive; empty when min > max
    };

    CellRange RangeTouching(WorldBox box) const;
    CellRange RangeOverlapping(WorldBox box) const;
    float ToGridX(float worldX) const { return (worldX - origin.x) / cellSize; }
    float ToGridY(float worldY) const { return (worldY - origin.y) / cellSize; }
    void MarkAreasStale() { areasStale = true; }
    // Every change of a cell goes through here, to keep the bytes and the bits alike.
    void WriteCell(int paddedIndex, bool open);
    void EnsureAreas() const;
    void FloodArea(int seed, int label) const;

    // Blocks the walkable cells overlapping the box, remembering them in `changedCells`.
    void BlockBoxTentatively(WorldBox box);
    void RevertTentative();
    bool AreRoadsConnected(std::span<const RoadEnds> roads) const;

    int width;
    int height;
    float cellSize;
    Vec2 origin;
    std::vector<std::uint8_t> walkable;  // padded, see PaddedCells
    CellBits bits;

    // Area labels per padded cell, recomputed on first use after a change.
    mutable std::vector<std::int32_t> areas;
    mutable std::vector<int> floodStack;
    mutable bool areasStale = true;

    std::vector<int> changedCells;
    std::vector<std::int32_t> savedAreas;
    bool savedAreasValid = false;
};

}  // namespace platform

/*
 * Owns a path-finding service over a grid of cells and marks a cell blocked when a collider on an
 * obstacle layer overlaps it. Awake checks the data and makes the service, but the cells are
 * scanned only when a query first needs them. With a bad shape no service exists, and each method
 * then falls back to a harmless answer instead of failing. Path answers are delivered in
 * LateUpdate.
 */
#include "waves/path_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/scene/entity_builder.h"

namespace {
// Cells are asked about a little inside their edges, so an obstacle that only touches a cell's
// edge leaves that cell open.
constexpr float EDGE_INSET = 0.01f;
}  // namespace

platform::WorldBox BoxOf(const platform::BoxCollider2D& box) {
    const platform::Entity& e = box.GetEntity();
    const platform::Vec3 scale = e.LossyScale();
    const platform::Vec2 centre =
        e.Position().Xy() + platform::Vec2{box.offset.x * scale.x, box.offset.y * scale.y};
    // The size takes the scale without its sign, so a mirrored box keeps min below max: width 2 at
    // scale -1.5 gives a half width of 1.5. The offset above keeps the sign, as mirroring moves it
    // to the other side.
    const platform::Vec2 half{box.size.x * std::fabs(scale.x) * 0.5f,
                              box.size.y * std::fabs(scale.y) * 0.5f};
    return {centre - half, centre + half};
}

// Reports the first rule broken and leaves the problem text untouched when the shape is good. The
// level checker calls it too, so both apply the same limits.
bool PathGrid::IsValidShape(int w, int h, float cell, std::string& problem) {
    if (w <= 0 || h <= 0) {
        problem = "the grid needs a width and a height of at least one cell";
        return false;
    }
    // The product is taken in long long, so two large sides cannot overflow int before the
    // comparison.
    if (w > MAX_SIDE || h > MAX_SIDE || static_cast<long long>(w) * h > MAX_CELLS) {
        problem = "the grid of " + std::to_string(w) + " x " + std::to_string(h) +
                  " cells is larger than allowed (at most " + std::to_string(MAX_SIDE) +
                  " cells a side and " + std::to_string(MAX_CELLS) + " cells)";
        return false;
    }
    // Written as "not above 0" so that NaN, which fails every comparison, is refused too; infinity
    // needs its own test.
    if (!(cell > 0.0f) || !std::isfinite(cell)) {
        problem = "the grid's cellSize must be above 0";
        return false;
    }
    // The longer side decides: 200 x 100 cells of 0.5 reach 100 units.
    if (static_cast<double>(std::max(w, h)) * cell > MAX_EXTENT) {
        problem = "the grid reaches further than " + std::to_string(static_cast<int>(MAX_EXTENT)) +
                  " world units";
        return false;
    }
    return true;
}

bool PathGrid::CheckData(const PathGrid& grid, std::string& problem) {
    return IsValidShape(grid.width, grid.height, grid.cellSize, problem);
}

std::uint32_t PathGrid::ObstacleMask(std::string* unknownLayer) const {
    std::uint32_t mask = 0;
    for (const std::string& name : obstacleLayers) {
        const int layer = platform::LayerFromName(name);
        if (layer < 0) {
            // Only the first unknown name is kept for the message; unknown layers add no bit, and
            // the known ones still count.
            if (unknownLayer != nullptr && unknownLayer->empty()) *unknownLayer = name;
            continue;
        }
        mask |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

void PathGrid::Awake() {
    std::string problem;
    if (!IsValidShape(width, height, cellSize, problem)) {
        platform::LogError("%s: PathGrid: %s", GetEntity().Path().c_str(), problem.c_str());
        // The service stays null, which is what the other methods test for.
        return;
    }
    std::string unknown;
    mask_ = ObstacleMask(&unknown);
    // An unknown layer is only logged; the grid is still made with the remaining layers.
    if (!unknown.empty()) {
        platform::LogError("%s: PathGrid: unknown obstacle layer \"%s\"",
                           GetEntity().Path().c_str(), unknown.c_str());
    }
    service_ = std::make_unique<platform::PathService>(
        platform::GridGraph(width, height, cellSize, origin));
}

// Relies on the mask set in Awake. The hit list is a member shared by all calls, so its contents
// are good only until the next one.
bool PathGrid::IsBlocked(platform::Vec2 cellMin, platform::Vec2 cellMax) const {
    const float inset = cellSize * EDGE_INSET;
    platform::Physics2D::OverlapBox(cellMin + platform::Vec2{inset, inset},
                                    cellMax - platform::Vec2{inset, inset}, mask_, true, hits_);
    return !hits_.empty();
}

bool PathGrid::EnsureScanned() {
    if (!service_) return false;
    // Obstacles are read at the first query rather than in Awake; later changes reach the grid
    // only through UpdateBox or Rescan.
    if (!scanned_) Rescan();
    return true;
}

platform::PathService* PathGrid::Service() {
    return EnsureScanned() ? service_.get() : nullptr;
}

void PathGrid::Rescan() {
    if (!service_) return;
    // A direct call counts as the first scan as well, so EnsureScanned does not repeat it.
    scanned_ = true;
    service_->Graph().Scan(
        [this](platform::Vec2 min, platform::Vec2 max) { return IsBlocked(min, max); });
}

platform::GridCell PathGrid::NearestNode(platform::Vec2 point) {
    // Without a grid this gives a default cell, which the caller cannot tell from a real one;
    // NearestWalkableNode returns an empty optional instead.
    if (!EnsureScanned()) return {};
    return service_->Graph().CellAt(point);
}

std::optional<platform::GridCell> PathGrid::NearestWalkableNode(platform::Vec2 point) {
    if (!EnsureScanned()) return std::nullopt;
    return service_->Graph().NearestNode(point);
}

bool PathGrid::IsWalkable(platform::GridCell cell) {
    return EnsureScanned() && service_->Graph().IsWalkable(cell);
}

// Call this when obstacles inside the box have come or gone; it asks the same question as the full
// scan, so both give a cell the same state.
void PathGrid::UpdateBox(platform::WorldBox box) {
    if (!EnsureScanned()) return;
    service_->Graph().UpdateBox(
        box, [this](platform::Vec2 min, platform::Vec2 max) { return IsBlocked(min, max); });
}

// Answers whether the roads would stay open if the box were blocked. Without a grid there is
// nothing to block, so the answer is yes.
bool PathGrid::KeepsRoadsOpen(platform::WorldBox box, std::span<const platform::RoadEnds> roads) {
    if (!EnsureScanned()) return true;
    return !service_->Graph().TestBlocksAnyRoad(box, roads);
}

void PathGrid::RequestPath(std::uint64_t requesterId, platform::Vec2 start, platform::Vec2 goal,
                           platform::PathService::PathCallback callback) {
    // Without a grid (bad level data, reported at load) no answer comes: the enemy keeps its road.
    if (!EnsureScanned()) return;
    service_->RequestPath(requesterId, start, goal, std::move(callback));
}

void PathGrid::Cancel(std::uint64_t requesterId) {
    // Goes to the service directly, since dropping a request needs no scan.
    if (service_) service_->Cancel(requesterId);
}

void PathGrid::LateUpdate() {
    // Requesters get their answers from this call, so the component must keep receiving LateUpdate
    // for paths to arrive.
    if (service_) service_->DeliverPending();
}

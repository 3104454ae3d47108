#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/entity/component.h"
#include "platform/pathfinding/path_service.h"

namespace platform {
class BoxCollider2D;
class Collider2D;
}  // namespace platform

// The path-finding grid of a level, on the wave manager's entity: `width` x `height` cells of
// `cellSize` world units with the lower-left corner at `origin`. A cell is blocked when a collider
// on one of `obstacleLayers` overlaps it. Route answers are delivered in LateUpdate, so always in
// a later frame than the request.
class PathGrid : public platform::Component {
public:
    int width = 0;
    int height = 0;
    float cellSize = 0.5f;
    platform::Vec2 origin;
    std::vector<std::string> obstacleLayers{"Obstacle"};

    // The limits of a grid, shared by the loader and the level checker.
    static constexpr int MAX_SIDE = 1024;
    static constexpr long long MAX_CELLS = 262'144;
    static constexpr double MAX_EXTENT = 2000.0;  // world units along either side

    // The grid's size makes sense and is within the limits; otherwise the problem.
    static bool IsValidShape(int width, int height, float cellSize, std::string& problem);
    // The load-time check of the data: a grid the game cannot build refuses the load.
    static bool CheckData(const PathGrid& grid, std::string& problem);
    std::uint32_t ObstacleMask(std::string* unknownLayer = nullptr) const;

    // Every query first scans the grid once, when the scene's obstacles are in place.
    platform::PathService* Service();
    // The cell under the point, clamped to the grid, walkable or not.
    platform::GridCell NearestNode(platform::Vec2 point);
    // The walkable cell nearest the point, if any.
    std::optional<platform::GridCell> NearestWalkableNode(platform::Vec2 point);
    bool IsWalkable(platform::GridCell cell);
    // Asks the obstacles again about the cells touching the box, and keeps the answer.
    void UpdateBox(platform::WorldBox box);
    void Rescan();
    // Would an obstacle filling the box leave every road's start joined to its goal? The grid is
    // left exactly as it was whatever the answer, for every road.
    bool KeepsRoadsOpen(platform::WorldBox box, std::span<const platform::RoadEnds> roads);

    // Route requests; a new request of the same requester replaces its pending one.
    void RequestPath(std::uint64_t requesterId, platform::Vec2 start, platform::Vec2 goal,
                     platform::PathService::PathCallback callback);
    void Cancel(std::uint64_t requesterId);

    void Awake() override;
    void LateUpdate() override;

private:
    bool IsBlocked(platform::Vec2 cellMin, platform::Vec2 cellMax) const;
    bool EnsureScanned();

    std::unique_ptr<platform::PathService> service_;
    std::uint32_t mask_ = 0;
    bool scanned_ = false;
    mutable std::vector<platform::Collider2D*> hits_;
};

// The world box of a box collider: its entity's position plus the offset, its size, both scaled.
platform::WorldBox BoxOf(const platform::BoxCollider2D& box);

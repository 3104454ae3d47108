#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/vec.h"
#include "platform/pathfinding/grid_graph.h"
#include "platform/pathfinding/jump_point_search.h"

namespace platform {

// The level's path service: it owns the grid and answers route requests on the main loop.
// A request is answered in a later frame, when the frame loop calls DeliverPending, from the grid
// as it is then; so a change made in the same frame as a request counts for its answer.
class PathService {
public:
    // error is true when no route exists; points is then empty. The points are valid only
    // during the call.
    using PathCallback = std::function<void(bool error, const std::vector<Vec2>& points)>;

    explicit PathService(GridGraph graph);

    GridGraph& Graph() { return graph; }
    const GridGraph& Graph() const { return graph; }

    // Asks for a route from start to goal, answered by a later DeliverPending. A request still
    // pending from the same requester is dropped (its callback is never called) and the new one
    // queues behind every other.
    void RequestPath(std::uint64_t requesterId, Vec2 start, Vec2 goal, PathCallback callback);
    // Drops the requester's pending request, if any; its callback is never called.
    void Cancel(std::uint64_t requesterId);
    bool HasPending(std::uint64_t requesterId) const;
    std::size_t PendingCount() const;

    // Answers, in request order, every request made before this call. Requests made by the
    // callbacks wait for the next call; cancellations made by them take effect at once.
    void DeliverPending();

    // The search behind every answer, made at once. Each end snaps to its nearest walkable cell.
    // The points run from the exact start point through the centres of the cells where the route
    // turns (the start and goal cells included) to the exact goal point; equal neighbours are
    // merged, and when both ends snap to one cell the points are just start and goal. False, with
    // `points` empty, when either end has no walkable cell or no route joins them.
    bool FindPath(Vec2 start, Vec2 goal, std::vector<Vec2>& points);

private:
    struct Request {
        std::uint64_t requesterId;
        Vec2 start;
        Vec2 goal;
        PathCallback callback;
        bool live;
    };

    static bool DropLive(std::vector<Request>& requests, std::size_t from, std::uint64_t id);

    GridGraph graph;
    JumpPointSearch search;
    std::vector<Request> pending;
    std::vector<Request> delivering;
    std::size_t deliverNext = 0;  // index in `delivering` of the next answer
    bool isDelivering = false;
    std::vector<GridCell> routeCells;
    std::vector<Vec2> routePoints;
};

}  // namespace platform

#include "platform/pathfinding/path_service.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace platform {

PathService::PathService(GridGraph graph_) : graph(std::move(graph_)) {}

void PathService::RequestPath(std::uint64_t requesterId, Vec2 start, Vec2 goal,
                              PathCallback callback) {
    Cancel(requesterId);
    pending.push_back({requesterId, start, goal, std::move(callback), true});
}

void PathService::Cancel(std::uint64_t requesterId) {
    // A requester has at most one live request, in one of the two lists.
    if (isDelivering && DropLive(delivering, deliverNext, requesterId)) return;
    DropLive(pending, 0, requesterId);
}

bool PathService::DropLive(std::vector<Request>& requests, std::size_t from, std::uint64_t id) {
    for (std::size_t i = from; i < requests.size(); ++i) {
        Request& request = requests[i];
        if (request.live && request.requesterId == id) {
            request.live = false;
            request.callback = nullptr;
            return true;
        }
    }
    return false;
}

bool PathService::HasPending(std::uint64_t requesterId) const {
    const auto isLiveFrom = [requesterId](const Request& r) {
        return r.live && r.requesterId == requesterId;
    };
    const bool inDelivery =
        isDelivering && std::any_of(delivering.begin() + static_cast<std::ptrdiff_t>(deliverNext),
                                    delivering.end(), isLiveFrom);
    return inDelivery || std::any_of(pending.begin(), pending.end(), isLiveFrom);
}

std::size_t PathService::PendingCount() const {
    const auto isLive = [](const Request& r) { return r.live; };
    std::size_t count =
        static_cast<std::size_t>(std::count_if(pending.begin(), pending.end(), isLive));
    if (isDelivering) {
        count += static_cast<std::size_t>(
            std::count_if(delivering.begin() + static_cast<std::ptrdiff_t>(deliverNext),
                          delivering.end(), isLive));
    }
    return count;
}

void PathService::DeliverPending() {
    assert(!isDelivering && "DeliverPending called from a path callback");
    // Answer the requests made so far; those the callbacks make go to the emptied `pending`.
    delivering.swap(pending);
    isDelivering = true;
    for (deliverNext = 0; deliverNext < delivering.size();) {
        Request& request = delivering[deliverNext++];
        if (!request.live) continue;
        request.live = false;
        const PathCallback callback = std::move(request.callback);
        const bool found = FindPath(request.start, request.goal, routePoints);
        callback(!found, routePoints);
    }
    delivering.clear();
    deliverNext = 0;
    isDelivering = false;
}

bool PathService::FindPath(Vec2 start, Vec2 goal, std::vector<Vec2>& points) {
    points.clear();
    const auto startCell = graph.NearestNode(start);
    const auto goalCell = graph.NearestNode(goal);
    // Different areas answer at once, without searching the whole reachable area.
    if (!startCell || !goalCell || !graph.IsConnected(*startCell, *goalCell)) return false;
    if (!search.FindRoute(graph, *startCell, *goalCell, routeCells)) return false;
    const auto append = [&points](Vec2 p) {
        if (points.empty() || !(points.back() == p)) points.push_back(p);
    };
    append(start);
    // Within one cell the straight line is the route; otherwise pass through the cell centres,
    // since a line from an off-centre point to a far turning cell could clip a blocked corner.
    if (routeCells.size() > 1) {
        for (const GridCell cell : routeCells) append(graph.CellCentre(cell));
    }
    append(goal);
    return true;
}

}  // namespace platform

/*
 * Judges a level whose entities are built but not awake: its roads, its path grid and whether the
 * points enemies use lie in open cells. Since the scene is not running, it gathers the colliders
 * itself and scans a temporary grid graph with its own overlap test instead of asking the physics.
 * The obstacle mask, the shape rules and the box geometry come from the path grid's own code, so
 * these parts agree with the running game.
 */
#include <cmath>
#include <cstdio>

#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "platform/pathfinding/grid_graph.h"
#include "waves/level_checker.h"
#include "waves/path_grid.h"
#include "waves/wave_manager.h"

namespace level_checks {

namespace {

// Obstacles as the path grid will meet them once the scene is awake.
struct Obstacle {
    // Overlaps uses the box only for box obstacles; for circles it goes by centre and radius.
    platform::WorldBox box;
    bool circle = false;
    platform::Vec2 centre;
    float radius = 0.0f;
};

// Follows each entity's own active flag up to the root: one parent switched off takes everything
// below it out of the obstacles.
bool ActiveInData(const platform::Entity& e) {
    for (const platform::Entity* p = &e; p != nullptr; p = p->Parent()) {
        if (!p->ActiveSelf()) return false;
    }
    return true;
}

std::vector<Obstacle> ObstaclesOf(const std::vector<platform::Entity*>& roots, std::uint32_t mask) {
    std::vector<Obstacle> out;
    std::vector<platform::Collider2D*> colliders;
    for (platform::Entity* root : roots) root->GetComponentsInChildren(colliders, true);
    for (platform::Collider2D* c : colliders) {
        const platform::Entity& e = c->GetEntity();
        // The mask has one bit per layer: layer 3 is tested with 1 << 3, which is 8. A disabled
        // collider or one on another layer blocks nothing.
        if (!c->IsEnabled() || !ActiveInData(e) ||
            (mask & (1u << static_cast<unsigned>(e.Layer()))) == 0)
            continue;
        // Only boxes and circles become obstacles; a collider of another shape is passed over.
        if (const auto* box = dynamic_cast<platform::BoxCollider2D*>(c)) {
            out.push_back({BoxOf(*box), false, {}, 0.0f});
        } else if (const auto* circle = dynamic_cast<platform::CircleCollider2D*>(c)) {
            const platform::Vec3 scale = e.LossyScale();
            // A circle stays a circle under uneven scale and takes the larger factor, without its
            // sign: radius 0.5 at scale (2, -3) gives 1.5.
            const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
            const platform::Vec2 centre =
                e.Position().Xy() + platform::Vec2{c->offset.x * scale.x, c->offset.y * scale.y};
            const float r = circle->radius * s;
            out.push_back(
                {{centre - platform::Vec2{r, r}, centre + platform::Vec2{r, r}}, true, centre, r});
        }
    }
    return out;
}

// Touching is not overlapping, in both branches. For a circle the cell's point nearest the centre
// decides: with centre (0, 0) and radius 1, a cell whose lower corner is (0.8, 0.8) stays open, as
// that corner is about 1.13 away, although the circle's surrounding box reaches into the cell.
bool Overlaps(const Obstacle& o, platform::Vec2 min, platform::Vec2 max) {
    if (o.circle) {
        const float x = std::clamp(o.centre.x, min.x, max.x);
        const float y = std::clamp(o.centre.y, min.y, max.y);
        return platform::Distance({x, y}, o.centre) < o.radius;
    }
    return o.box.min.x < max.x && min.x < o.box.max.x && o.box.min.y < max.y && min.y < o.box.max.y;
}

std::string PointText(platform::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

struct RoadEnd {
    const char* what;
    // Index of the road's child entity that marks this point.
    std::size_t child;
};

void CheckGrid(const WaveManager& manager, PathGrid& grid,
               const std::vector<platform::Entity*>& roots, const std::string& place,
               std::vector<std::string>& problems) {
    std::string problem;
    // Must come before the graph is made, which takes its size straight from these values.
    if (!PathGrid::IsValidShape(grid.width, grid.height, grid.cellSize, problem)) {
        problems.push_back(place + ": PathGrid: " + problem);
        return;
    }
    std::string unknown;
    const std::uint32_t mask = grid.ObstacleMask(&unknown);
    if (!unknown.empty())
        problems.push_back(place + ": PathGrid.obstacleLayers: unknown layer \"" + unknown + "\"");
    const std::vector<Obstacle> obstacles = ObstaclesOf(roots, mask);
    platform::GridGraph graph(grid.width, grid.height, grid.cellSize, grid.origin);
    // The same hundredth of a cell that PathGrid::IsBlocked uses; keep the two equal, or the
    // checker and the game will disagree about cells at an obstacle's edge. With cells of 1, the
    // cell from 2 to 3 is tested from 2.01 to 2.99.
    const float inset = grid.cellSize * 0.01f;
    graph.Scan([&](platform::Vec2 min, platform::Vec2 max) {
        min = min + platform::Vec2{inset, inset};
        max = max - platform::Vec2{inset, inset};
        for (const Obstacle& o : obstacles) {
            if (Overlaps(o, min, max)) return true;
        }
        return false;
    });
    for (std::size_t r = 0; r < manager.roads.size(); ++r) {
        const platform::Entity* road = manager.roads[r].Get();
        // CheckBuiltLevel has already reported these roads, and the children read below need at
        // least two.
        if (road == nullptr || road->ChildCount() < 2) continue;
        // Path-finding enemies head for child 1 first and for the last child afterwards.
        const std::size_t last = road->ChildCount() - 1;
        // With four children a path-finding level checks children 0, 1 and 3, any other level 0
        // and 3. With two children a path-finding level checks 0 and 1 only, so the same point is
        // not reported twice.
        std::vector<RoadEnd> ends{{"start", 0}};
        if (manager.AStarMap) ends.push_back({"goal", 1});
        if (!manager.AStarMap || last != 1) ends.push_back({"end", last});
        for (RoadEnd end : ends) {
            const platform::Vec2 p = road->Child(end.child)->Position().Xy();
            const platform::WorldBox area{
                graph.Origin(), graph.Origin() + platform::Vec2{grid.width * grid.cellSize,
                                                                grid.height * grid.cellSize}};
            const std::string at = place + ".roads[" + std::to_string(r) + "] (" + road->Path() +
                                   "): its " + end.what + " " + PointText(p);
            // Tested before the cell lookup, so that only points of the grid's area are looked up;
            // a point exactly on the border counts as inside.
            if (p.x < area.min.x || p.y < area.min.y || p.x > area.max.x || p.y > area.max.y) {
                problems.push_back(at + " lies outside the path grid");
            } else if (!graph.IsWalkable(graph.CellAt(p))) {
                problems.push_back(at + " lies in a blocked cell");
            }
        }
    }
}

}  // namespace

// Goes by the first wave manager found in the roots, including inactive branches. Road problems
// are collected without stopping, and the grid is still checked after them.
void CheckBuiltLevel(const std::vector<platform::Entity*>& roots,
                     std::vector<std::string>& problems) {
    std::vector<WaveManager*> managers;
    for (platform::Entity* root : roots) root->GetComponentsInChildren(managers, true);
    if (managers.empty()) return;  // reported from the file already
    const WaveManager& manager = *managers.front();
    const std::string place = manager.GetEntity().Path() + ": WaveManager";
    if (manager.roads.empty()) problems.push_back(place + ".roads: the level has no road");
    for (std::size_t r = 0; r < manager.roads.size(); ++r) {
        const platform::Entity* road = manager.roads[r].Get();
        const std::string at = place + ".roads[" + std::to_string(r) + "]";
        if (road == nullptr) {
            problems.push_back(at + ": refers to no entity");
        } else if (road->ChildCount() < 2) {
            problems.push_back(
                at + " (" + road->Path() + "): " + std::to_string(road->ChildCount()) +
                " waypoint(s); a road needs at least two (where enemies appear and where they go)");
        }
    }
    // The grid is looked for on the manager's own entity; one placed elsewhere in the level does
    // not count.
    PathGrid* grid = manager.GetEntity().GetComponent<PathGrid>();
    if (manager.AStarMap && grid == nullptr) {
        problems.push_back(
            place + ".AStarMap: a path-finding level needs a PathGrid beside its WaveManager");
    }
    // A grid is checked even when the level does not use path finding.
    if (grid != nullptr) CheckGrid(manager, *grid, roots, manager.GetEntity().Path(), problems);
}

}  // namespace level_checks

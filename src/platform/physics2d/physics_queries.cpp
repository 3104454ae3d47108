/*
 * Answers overlap and ray queries in two stages: the shape index proposes colliders by their
 * bounds, then the filter and an exact shape test decide. The overlap queries share
 * CollectOverlaps and differ in the search area and the test they hand it. Raycast passes a
 * NearestRayHit to the index, which calls it for each candidate and shortens the ray by the
 * fraction it returns. Colliders that are disabled, or whose body is, are not found because they
 * are not in the index.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics2d/physics_world.h"
#include "platform/physics2d/placed_shape.h"
#include "platform/physics2d/world_state.h"

namespace platform {

namespace {

using physics_detail::ColliderSlot;
using physics_detail::PlacedShape;

// Leaving out the trigger trees spares a walk over colliders that Passes would refuse anyway.
unsigned TreesFor(const QueryFilter& filter) {
    using physics_detail::ShapeIndex;
    return filter.includeTriggers ? ShapeIndex::ALL : ShapeIndex::SOLIDS;
}

// Keeps the candidates of the shape index (found by their fattened bounds) that pass the filter
// and the exact test.
template <class Test>
void CollectOverlaps(const PhysicsWorld::State& state, Vec2 min, Vec2 max,
                     const QueryFilter& filter, std::vector<ColliderHit>& out, Test test) {
    out.clear();
    state.shapes.Query(min, max, TreesFor(filter), [&](std::uint32_t index) {
        const ColliderSlot& collider = state.colliders.At(index);
        // The filter runs first, so refused colliders cost no geometry test.
        if (state.Passes(index, filter) && test(collider.shape)) {
            out.push_back({state.ColliderHandleAt(index), collider.owner});
        }
    });
}

// Walks the shape index along the ray and keeps the nearest exact hit.
class NearestRayHit {
public:
    NearestRayHit(const PhysicsWorld::State& world, Vec2 from, Vec2 unitDirection, float length,
                  const QueryFilter& queryFilter)
        : state(world),
          origin(from),
          direction(unitDirection),
          maxDistance(length),
          filter(queryFilter) {}

    // Returns the fraction of the ray still worth searching; 0 ends the search.
    float operator()(const b2RayCastInput& input, std::uint32_t index) {
        // Handing back the current fraction leaves the ray as it is, so a refused or missed
        // collider neither ends nor shortens the search.
        if (!state.Passes(index, filter)) return input.maxFraction;
        const ColliderSlot& collider = state.colliders.At(index);
        const float limit = best ? best->distance : maxDistance;
        const auto distance = physics_detail::RayDistance(collider.shape, origin, direction, limit);
        // On equal distances the collider found first is kept.
        if (!distance || (best && *distance >= best->distance)) return input.maxFraction;
        best = RayHit{state.ColliderHandleAt(index), collider.owner, origin + direction * *distance,
                      *distance};
        // The fraction is relative to the full ray, not to the part still left: a hit at 5 on a
        // ray of 20 gives 0.25. A hit at 0 gives 0 and ends the search, as nothing can be nearer.
        return *distance / maxDistance;
    }

    const std::optional<RayHit>& Result() const { return best; }

private:
    const PhysicsWorld::State& state;
    Vec2 origin;
    Vec2 direction;
    float maxDistance;
    // Held by reference, so the filter must outlive the search; in Raycast it is a parameter and
    // does.
    const QueryFilter& filter;
    std::optional<RayHit> best;
};

}  // namespace

bool PhysicsWorld::State::Passes(std::uint32_t index, const QueryFilter& filter) const {
    const ColliderSlot& collider = colliders.At(index);
    // A mask of 5 has bits 0 and 2 set, so it accepts layers 0 and 2 and refuses layer 1.
    return (filter.layerMask & LayerBit(collider.layer)) != 0 &&
           (filter.includeTriggers || !collider.isTrigger);
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, QueryFilter filter,
                                 std::vector<ColliderHit>& out) const {
    // The index is searched by the square around the circle; colliders that reach only its corners
    // are dropped by the exact test.
    const Vec2 reach{radius, radius};
    CollectOverlaps(*state, center - reach, center + reach, filter, out,
                    [&](const PlacedShape& shape) {
                        return physics_detail::OverlapsCircle(shape, center, radius);
                    });
}

void PhysicsWorld::OverlapPoint(Vec2 point, QueryFilter filter,
                                std::vector<ColliderHit>& out) const {
    CollectOverlaps(*state, point, point, filter, out, [&](const PlacedShape& shape) {
        return physics_detail::ContainsPoint(shape, point);
    });
}

void PhysicsWorld::OverlapBox(Vec2 min, Vec2 max, QueryFilter filter,
                              std::vector<ColliderHit>& out) const {
    const PlacedShape box = physics_detail::AlignedBox(min, max);
    CollectOverlaps(*state, min, max, filter, out,
                    [&](const PlacedShape& shape) { return physics_detail::Overlaps(shape, box); });
}

std::optional<RayHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                            QueryFilter filter) const {
    const float length = direction.Length();
    // The comparisons are negated so that NaN is refused too. An infinite maxDistance passes and
    // is cut below.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return std::nullopt;
    const Vec2 unit = direction * (1.0f / length);
    // The default infinite distance becomes MAX_RAY_DISTANCE. The small floor keeps a distance of
    // 0 from causing a division by zero in NearestRayHit, at the price of accepting hits up to
    // 1e-6 away.
    const float reach = std::max(std::min(maxDistance, MAX_RAY_DISTANCE), 1e-6f);
    NearestRayHit search(*state, origin, unit, reach, filter);
    state->shapes.RayCast(origin, origin + unit * reach, TreesFor(filter), search);
    return search.Result();
}

}  // namespace platform

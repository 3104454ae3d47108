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

std::uint32_t ColliderIndexOf(b2Fixture* fixture) {
    return static_cast<std::uint32_t>(fixture->GetUserData().pointer);
}

class CandidateCollector final : public b2QueryCallback {
public:
    explicit CandidateCollector(std::vector<std::uint32_t>& found) : out(found) {}

    bool ReportFixture(b2Fixture* fixture) override {
        out.push_back(ColliderIndexOf(fixture));
        return true;
    }

private:
    std::vector<std::uint32_t>& out;
};

// Keeps the broad phase's candidates (found by their fattened bounds) that pass the filter and
// the exact test.
template <class Test>
void CollectOverlaps(const PhysicsWorld::State& state, Vec2 min, Vec2 max,
                     const QueryFilter& filter, std::vector<ColliderHit>& out, Test test) {
    out.clear();
    state.CollectCandidates(min, max, state.candidates);
    for (std::uint32_t index : state.candidates) {
        if (state.Passes(index, filter) && test(state.PlaceCollider(index))) {
            out.push_back({state.ColliderHandleAt(index), state.colliders.At(index).owner});
        }
    }
}

// Walks the broad phase along the ray and keeps the nearest exact hit. The broad phase is used
// directly because Box2D's own ray cast misses shapes that contain the ray's origin.
class NearestRayHit {
public:
    NearestRayHit(const PhysicsWorld::State& world, const b2BroadPhase& phase, Vec2 from,
                  Vec2 unitDirection, float length, const QueryFilter& queryFilter)
        : state(world),
          broadPhase(phase),
          origin(from),
          direction(unitDirection),
          maxDistance(length),
          filter(queryFilter) {}

    // Returns the fraction of the ray still worth searching; 0 ends the search.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        const std::uint32_t index = ColliderIndexOf(proxy->fixture);
        if (!state.Passes(index, filter)) return input.maxFraction;
        const float limit = best ? best->distance : maxDistance;
        const auto distance =
            physics_detail::RayDistance(state.PlaceCollider(index), origin, direction, limit);
        if (!distance || (best && *distance >= best->distance)) return input.maxFraction;
        best = RayHit{state.ColliderHandleAt(index), state.colliders.At(index).owner,
                      origin + direction * *distance, *distance};
        return *distance / maxDistance;
    }

    const std::optional<RayHit>& Result() const { return best; }

private:
    const PhysicsWorld::State& state;
    const b2BroadPhase& broadPhase;
    Vec2 origin;
    Vec2 direction;
    float maxDistance;
    const QueryFilter& filter;
    std::optional<RayHit> best;
};

}  // namespace

PlacedShape PhysicsWorld::State::PlaceCollider(std::uint32_t index) const {
    const ColliderSlot& collider = colliders.At(index);
    const b2Transform& transform = bodies.At(collider.body).body->GetTransform();
    const b2Vec2 center = b2Mul(transform, b2Vec2(collider.offset.x, collider.offset.y));
    PlacedShape shape;
    shape.center = {center.x, center.y};
    shape.isCircle = collider.isCircle;
    shape.radius = collider.radius;
    shape.halfSize = collider.halfSize;
    shape.cosAngle = transform.q.c;
    shape.sinAngle = transform.q.s;
    return shape;
}

void PhysicsWorld::State::CollectCandidates(Vec2 min, Vec2 max,
                                            std::vector<std::uint32_t>& out) const {
    out.clear();
    CandidateCollector collector(out);
    b2AABB bounds;
    bounds.lowerBound.Set(min.x, min.y);
    bounds.upperBound.Set(max.x, max.y);
    world->QueryAABB(&collector, bounds);
}

bool PhysicsWorld::State::Passes(std::uint32_t index, const QueryFilter& filter) const {
    const ColliderSlot& collider = colliders.At(index);
    return (filter.layerMask & LayerBit(collider.layer)) != 0 &&
           (filter.includeTriggers || !collider.isTrigger);
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, QueryFilter filter,
                                 std::vector<ColliderHit>& out) const {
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
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return std::nullopt;
    const Vec2 unit = direction * (1.0f / length);
    const float reach = std::max(std::min(maxDistance, MAX_RAY_DISTANCE), 1e-6f);
    const b2BroadPhase& broadPhase = state->world->GetContactManager().m_broadPhase;
    NearestRayHit search(*state, broadPhase, origin, unit, reach, filter);
    b2RayCastInput input;
    input.p1.Set(origin.x, origin.y);
    input.p2.Set(origin.x + unit.x * reach, origin.y + unit.y * reach);
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&search, input);
    return search.Result();
}

}  // namespace platform

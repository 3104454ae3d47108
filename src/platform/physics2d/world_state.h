#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics2d/physics_world.h"
#include "platform/physics2d/placed_shape.h"
#include "platform/physics2d/slot_pool.h"

// Declared only: the physics library's headers stay inside this folder's .cpp files.
class b2World;
class b2Body;
class b2Fixture;

namespace platform::physics_detail {

struct BodySlot {
    b2Body* body = nullptr;
    std::uint64_t owner = 0;
    BodyType type = BodyType::Static;
    float gravityScale = 1.0f;
    bool enabled = true;
    bool asleep = false;
    Vec2 sleepingVelocity;                 // the velocity to give back on waking
    std::vector<std::uint32_t> colliders;  // slot indices of its colliders
};

struct ColliderSlot {
    b2Fixture* fixture = nullptr;  // null while the collider is disabled
    std::uint32_t body = 0;        // slot index of its body
    bool isCircle = true;
    float radius = 0.0f;
    Vec2 halfSize;
    Vec2 offset;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    std::uint64_t owner = 0;
    // For a trigger: the sorted slot indices of the colliders it overlaps, each pair kept by
    // one side only (see TracksPair).
    std::vector<std::uint32_t> touching;
};

}  // namespace platform::physics_detail

namespace platform {

struct PhysicsWorld::State {
    explicit State(Vec2 gravity);
    ~State();

    physics_detail::BodySlot* Find(BodyHandle h) { return bodies.Find(h.index, h.generation); }
    const physics_detail::BodySlot* Find(BodyHandle h) const {
        return bodies.Find(h.index, h.generation);
    }
    physics_detail::ColliderSlot* Find(ColliderHandle h) {
        return colliders.Find(h.index, h.generation);
    }
    const physics_detail::ColliderSlot* Find(ColliderHandle h) const {
        return colliders.Find(h.index, h.generation);
    }
    ColliderHandle ColliderHandleAt(std::uint32_t index) const {
        return {index, colliders.GenerationAt(index)};
    }
    // Where a live collider stands now, from its body's transform.
    physics_detail::PlacedShape PlaceCollider(std::uint32_t index) const;
    bool Passes(std::uint32_t colliderIndex, const QueryFilter& filter) const;
    // Slot indices of the colliders whose broad-phase bounds meet the box, replacing `out`.
    void CollectCandidates(Vec2 min, Vec2 max, std::vector<std::uint32_t>& out) const;

    // Gives an enabled collider its shape in the physics library (on an enabled or a disabled
    // body); DetachFixture takes it away again, reporting Leave for every pair it was in.
    void AttachFixture(std::uint32_t colliderIndex);
    void DetachFixture(std::uint32_t colliderIndex);
    // Detaches the collider and frees its slot; the caller unlinks it from its body.
    void EraseCollider(std::uint32_t colliderIndex);

    // Compares every trigger's overlaps with those of the last step and reports the changes.
    void UpdateTriggers();
    // Reports Leave for every pair the collider is in and forgets them.
    void EndPairsOf(std::uint32_t colliderIndex);
    // Fills `overlapping` with the sorted colliders the trigger overlaps now.
    void FindOverlapping(std::uint32_t triggerIndex);
    void ReportChanges(std::uint32_t triggerIndex, const std::vector<std::uint32_t>& before,
                       const std::vector<std::uint32_t>& after);
    void Report(TriggerEventKind kind, std::uint32_t triggerIndex, std::uint32_t otherIndex);

    std::unique_ptr<b2World> world;
    physics_detail::SlotPool<physics_detail::BodySlot> bodies;
    physics_detail::SlotPool<physics_detail::ColliderSlot> colliders;
    std::vector<std::uint32_t> triggers;  // slot indices of all trigger colliders
    std::vector<TriggerEvent> pending;
    // Scratch lists, kept to stay free of allocation from step to step.
    mutable std::vector<std::uint32_t> candidates;
    std::vector<std::uint32_t> overlapping;
};

}  // namespace platform

#include <algorithm>

#include "platform/physics2d/physics_world.h"
#include "platform/physics2d/placed_shape.h"
#include "platform/physics2d/world_state.h"

// Trigger pairs are tracked here rather than by Box2D's sensor contacts: those cost a distance
// computation per pair and per step, report a step late, and need care with sleeping bodies and
// kinematic-static pairs. Here each trigger asks the broad phase for its candidates after the
// step, tests them exactly and compares the sorted result with the last step's list.

namespace platform {

namespace {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;

// Each pair is kept by one side only: by the trigger when the other collider is not one, and by
// the lower slot index when both are.
bool TracksPair(std::uint32_t triggerIndex, const ColliderSlot& other, std::uint32_t otherIndex) {
    return !other.isTrigger || triggerIndex < otherIndex;
}

}  // namespace

void PhysicsWorld::State::UpdateTriggers() {
    for (std::uint32_t index : triggers) {
        ColliderSlot& trigger = colliders.At(index);
        overlapping.clear();
        const BodySlot& body = bodies.At(trigger.body);
        if (trigger.fixture != nullptr && body.enabled) FindOverlapping(index);
        ReportChanges(index, trigger.touching, overlapping);
        // Grown ahead of need, so that a crowd gathering slowly does not reallocate every step.
        if (trigger.touching.capacity() < overlapping.size()) {
            trigger.touching.reserve(2 * overlapping.size());
        }
        trigger.touching.assign(overlapping.begin(), overlapping.end());
    }
}

void PhysicsWorld::State::FindOverlapping(std::uint32_t triggerIndex) {
    const ColliderSlot& trigger = colliders.At(triggerIndex);
    const bool triggerStands = bodies.At(trigger.body).type == BodyType::Static;
    const physics_detail::PlacedShape shape = PlaceCollider(triggerIndex);
    Vec2 min;
    Vec2 max;
    physics_detail::Bounds(shape, min, max);
    CollectCandidates(min, max, candidates);
    for (std::uint32_t index : candidates) {
        const ColliderSlot& other = colliders.At(index);
        // A contact needs two bodies, at least one of them moving.
        if (other.body == trigger.body) continue;
        if (triggerStands && bodies.At(other.body).type == BodyType::Static) continue;
        if (!TracksPair(triggerIndex, other, index)) continue;
        if (physics_detail::Overlaps(shape, PlaceCollider(index))) overlapping.push_back(index);
    }
    std::sort(overlapping.begin(), overlapping.end());
}

// Walks the two sorted lists side by side: Leave for what is gone, Enter for what is new.
void PhysicsWorld::State::ReportChanges(std::uint32_t triggerIndex,
                                        const std::vector<std::uint32_t>& before,
                                        const std::vector<std::uint32_t>& after) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < after.size()) {
        if (j == after.size() || (i < before.size() && before[i] < after[j])) {
            Report(TriggerEventKind::Leave, triggerIndex, before[i++]);
        } else if (i == before.size() || after[j] < before[i]) {
            Report(TriggerEventKind::Enter, triggerIndex, after[j++]);
        } else {
            ++i;
            ++j;
        }
    }
}

void PhysicsWorld::State::EndPairsOf(std::uint32_t colliderIndex) {
    ColliderSlot& collider = colliders.At(colliderIndex);
    for (std::uint32_t other : collider.touching) {
        Report(TriggerEventKind::Leave, colliderIndex, other);
    }
    collider.touching.clear();
    for (std::uint32_t index : triggers) {
        std::vector<std::uint32_t>& touching = colliders.At(index).touching;
        const auto found = std::lower_bound(touching.begin(), touching.end(), colliderIndex);
        if (found == touching.end() || *found != colliderIndex) continue;
        Report(TriggerEventKind::Leave, index, colliderIndex);
        touching.erase(found);
    }
}

void PhysicsWorld::State::Report(TriggerEventKind kind, std::uint32_t triggerIndex,
                                 std::uint32_t otherIndex) {
    pending.push_back({kind, ColliderHandleAt(triggerIndex), ColliderHandleAt(otherIndex),
                       colliders.At(triggerIndex).owner, colliders.At(otherIndex).owner});
}

}  // namespace platform

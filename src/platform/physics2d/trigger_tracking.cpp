#include <algorithm>

#include "platform/physics2d/physics_world.h"
#include "platform/physics2d/placed_shape.h"
#include "platform/physics2d/world_state.h"

// Trigger pairs are tracked here rather than by Box2D's sensor contacts: those cost a distance
// computation per pair and per step, report a step late, and need care with sleeping bodies and
// kinematic-static pairs. Here each trigger asks the shape index for its candidates after the
// step, tests them exactly and compares what it finds with its sorted list from the last step.
// Most lists do not change from one step to the next, so rather than sorting what was found,
// the colliders on the old list are marked and only the newcomers are sorted.

namespace platform {

namespace {

using physics_detail::ColliderSlot;

// Each pair is kept by one side only: by the trigger when the other collider is not one, and by
// the lower slot index when both are.
bool TracksPair(std::uint32_t triggerIndex, const ColliderSlot& other, std::uint32_t otherIndex) {
    return !other.isTrigger || triggerIndex < otherIndex;
}

}  // namespace

void PhysicsWorld::State::UpdateTriggers() {
    for (std::uint32_t index : triggers) UpdateTrigger(index);
}

void PhysicsWorld::State::UpdateTrigger(std::uint32_t triggerIndex) {
    ColliderSlot& trigger = colliders.At(triggerIndex);
    const std::uint64_t before = ++lastMark;
    const std::uint64_t kept = ++lastMark;
    for (std::uint32_t other : trigger.touching) colliders.At(other).mark = before;
    entered.clear();
    std::size_t keptCount = 0;
    if (trigger.proxy != physics_detail::ShapeIndex::NONE) {
        keptCount = FindOverlapping(triggerIndex, before, kept);
    }
    if (entered.empty() && keptCount == trigger.touching.size()) return;

    // Walks the old list and the newcomers side by side, in the order of their slot indices:
    // Leave for what is gone, Enter for what is new.
    const std::vector<std::uint32_t>& touching = trigger.touching;
    merged.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < touching.size() || j < entered.size()) {
        if (j == entered.size() || (i < touching.size() && touching[i] < entered[j])) {
            const std::uint32_t other = touching[i++];
            if (colliders.At(other).mark == kept) {
                merged.push_back(other);
            } else {
                Report(TriggerEventKind::Leave, triggerIndex, other);
            }
        } else {
            Report(TriggerEventKind::Enter, triggerIndex, entered[j]);
            merged.push_back(entered[j++]);
        }
    }
    // Grown ahead of need, so that a crowd gathering slowly does not reallocate every step.
    if (trigger.touching.capacity() < merged.size()) trigger.touching.reserve(2 * merged.size());
    trigger.touching.assign(merged.begin(), merged.end());
}

std::size_t PhysicsWorld::State::FindOverlapping(std::uint32_t triggerIndex, std::uint64_t before,
                                                 std::uint64_t kept) {
    const ColliderSlot& trigger = colliders.At(triggerIndex);
    const physics_detail::PlacedShape& shape = trigger.shape;
    Vec2 min;
    Vec2 max;
    physics_detail::Bounds(shape, min, max);
    std::size_t keptCount = 0;
    // A contact needs two bodies, at least one of them moving: a standing trigger looks only
    // at the shapes on moving bodies.
    shapes.Query(min, max, trigger.moving, [&](std::uint32_t index) {
        ColliderSlot& other = colliders.At(index);
        if (other.body == trigger.body || !TracksPair(triggerIndex, other, index)) return;
        if (!physics_detail::Overlaps(shape, other.shape)) return;
        if (other.mark == before) {
            other.mark = kept;
            ++keptCount;
        } else {
            entered.push_back(index);
        }
    });
    std::sort(entered.begin(), entered.end());
    return keptCount;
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

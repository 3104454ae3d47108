#include <algorithm>

#include "platform/physics2d/physics_world.h"
#include "platform/physics2d/placed_shape.h"
#include "platform/physics2d/world_state.h"

// Trigger pairs are tracked here rather than by Box2D's sensor contacts: those cost a distance
// computation per pair and per step, report a step late, and need care with sleeping bodies and
// kinematic-static pairs. Here each trigger keeps the colliders whose fattened bounds meet its
// own, as candidates; the list changes only when a shape is reinserted in the shape index, every
// several steps for a walker. After each step every trigger tests its candidates exactly and
// compares what it finds with its sorted list from the last step, marking the colliders on the
// old list rather than sorting the new one.

namespace platform {

namespace {

using physics_detail::ColliderSlot;

// Each pair is kept by one side only: by the trigger when the other collider is not one, and by
// the lower slot index when both are.
bool TracksPair(std::uint32_t triggerIndex, const ColliderSlot& other, std::uint32_t otherIndex) {
    return !other.isTrigger || triggerIndex < otherIndex;
}

// A contact needs two bodies, at least one of them moving.
bool Keeps(std::uint32_t triggerIndex, const ColliderSlot& trigger, std::uint32_t otherIndex,
           const ColliderSlot& other) {
    return trigger.isTrigger && trigger.body != other.body && (trigger.moving || other.moving) &&
           TracksPair(triggerIndex, other, otherIndex);
}

// Where the other side of a collider's pairs can be: any shape for a trigger, only triggers for
// the rest, and only moving shapes for a shape on a static body.
unsigned PartnerTrees(const ColliderSlot& collider) {
    using physics_detail::ShapeIndex;
    const unsigned kinds = collider.isTrigger ? ShapeIndex::ALL : ShapeIndex::TRIGGERS;
    return collider.moving ? kinds : kinds & ShapeIndex::MOVINGS;
}

}  // namespace

void PhysicsWorld::State::UpdateTriggers() {
    FindNewCandidates();
    for (std::uint32_t index : triggers) UpdateTrigger(index);
}

void PhysicsWorld::State::FindNewCandidates() {
    for (std::uint32_t index : reinserted) {
        ColliderSlot& collider = colliders.At(index);
        collider.reinserted = false;
        shapes.QueryAround(collider.proxy, collider.tree, PartnerTrees(collider),
                           [&](std::uint32_t otherIndex) {
                               const ColliderSlot& other = colliders.At(otherIndex);
                               if (Keeps(index, collider, otherIndex, other)) {
                                   AddCandidate(index, otherIndex);
                               } else if (Keeps(otherIndex, other, index, collider)) {
                                   AddCandidate(otherIndex, index);
                               }
                           });
    }
    reinserted.clear();
}

void PhysicsWorld::State::AddCandidate(std::uint32_t triggerIndex, std::uint32_t otherIndex) {
    std::vector<std::uint32_t>& candidates = colliders.At(triggerIndex).candidates;
    const auto at = std::lower_bound(candidates.begin(), candidates.end(), otherIndex);
    // Most reinserted shapes still meet the triggers they met before.
    if (at != candidates.end() && *at == otherIndex) return;
    // Within the room the trigger's lists were given (State::room), as all its lists are.
    candidates.insert(at, otherIndex);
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
    trigger.touching.assign(merged.begin(), merged.end());
}

std::size_t PhysicsWorld::State::FindOverlapping(std::uint32_t triggerIndex, std::uint64_t before,
                                                 std::uint64_t kept) {
    ColliderSlot& trigger = colliders.At(triggerIndex);
    std::vector<std::uint32_t>& candidates = trigger.candidates;
    std::size_t keptCount = 0;
    std::size_t stillNear = 0;
    // The candidates are sorted, so the newcomers are found in order.
    for (const std::uint32_t index : candidates) {
        ColliderSlot& other = colliders.At(index);
        if (!physics_detail::Overlaps(trigger.shape, other.shape)) {
            // Shapes that overlap have meeting bounds; the others are kept while theirs meet.
            if (shapes.FatBoundsMeet(trigger.proxy, trigger.tree, other.proxy, other.tree)) {
                candidates[stillNear++] = index;
            }
            continue;
        }
        candidates[stillNear++] = index;
        if (other.mark == before) {
            other.mark = kept;
            ++keptCount;
        } else {
            entered.push_back(index);
        }
    }
    candidates.resize(stillNear);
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

/*
 * Keeps each collider's world shape in step with its body, and its entry in the bounds trees in
 * step with the enabled flags of both. A collider has a tree proxy only while it and its body are
 * enabled; Index and Unindex make that change, and callers set the flag before calling Index.
 * Pairs are ended before a disabled or removed collider leaves the trees, because Unindex itself
 * reports no Leave. Colliders that enter a tree or outgrow their stored bounds are gathered in
 * `reinserted`.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics2d/physics_world.h"
#include "platform/physics2d/world_state.h"

namespace platform {

namespace {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;

bool IsPositiveSize(float value) {
    return std::isfinite(value) && value > 0.0f;
}

// Turns the offset by the body's rotation, then adds its position: a body at (2, 1) turned 90
// degrees puts an offset of (1, 0) at (2, 2). Radius and half size are not touched, so this can be
// repeated after each move.
void PlaceOn(const BodySlot& body, ColliderSlot& collider) {
    b2Transform transform;
    transform.p.Set(body.position.x, body.position.y);
    transform.q.c = body.cosAngle;
    transform.q.s = body.sinAngle;
    const b2Vec2 center = b2Mul(transform, b2Vec2(collider.offset.x, collider.offset.y));
    collider.shape.center = {center.x, center.y};
    collider.shape.cosAngle = body.cosAngle;
    collider.shape.sinAngle = body.sinAngle;
}

ColliderHandle AddCollider(PhysicsWorld::State& state, BodyHandle body, ColliderSlot slot,
                           const ColliderDesc& desc) {
    BodySlot* bodySlot = state.Find(body);
    if (bodySlot == nullptr || desc.layer < 0 || desc.layer >= LAYER_COUNT) return {};
    slot.body = body.index;
    slot.moving = bodySlot->type != BodyType::Static;
    // Insert, Update and Remove must name the same tree, so the choice is made once here and
    // stored.
    slot.tree = physics_detail::ShapeIndex::TreeFor(slot.moving, desc.isTrigger);
    slot.offset = desc.offset;
    slot.isTrigger = desc.isTrigger;
    slot.layer = desc.layer;
    slot.owner = desc.owner;
    PlaceOn(*bodySlot, slot);
    // Read before the move below, after which `slot` should not be relied on.
    const bool isTrigger = slot.isTrigger;
    const auto key = state.colliders.Add(std::move(slot));
    bodySlot->colliders.push_back(key.index);
    if (isTrigger) state.triggers.push_back(key.index);
    // Room comes before Index, which may append to `reinserted`. Index does nothing while the body
    // is disabled; SetEnabled then adds the collider later.
    state.MakeRoomFor(key.index);
    state.Index(key.index);
    return {key.index, key.generation};
}

}  // namespace

void PhysicsWorld::State::PlaceColliders(std::uint32_t bodyIndex) {
    const BodySlot& body = bodies.At(bodyIndex);
    for (std::uint32_t index : body.colliders) {
        ColliderSlot& collider = colliders.At(index);
        const Vec2 was = collider.shape.center;
        PlaceOn(body, collider);
        // A collider without a proxy has still been given its new place, so a later Index inserts
        // it where the body stands then.
        if (collider.proxy == physics_detail::ShapeIndex::NONE) continue;
        const Vec2 moved = collider.shape.center - was;
        if (shapes.Update(collider.proxy, collider.shape, collider.tree, moved)) {
            NoteReinserted(index);
        }
    }
}

void PhysicsWorld::State::Index(std::uint32_t colliderIndex) {
    ColliderSlot& collider = colliders.At(colliderIndex);
    if (collider.proxy != physics_detail::ShapeIndex::NONE || !collider.enabled) return;
    if (!bodies.At(collider.body).enabled) return;
    collider.proxy = shapes.Insert(colliderIndex, collider.shape, collider.tree);
    NoteReinserted(colliderIndex);
}

void PhysicsWorld::State::Unindex(std::uint32_t colliderIndex) {
    ColliderSlot& collider = colliders.At(colliderIndex);
    if (collider.proxy == physics_detail::ShapeIndex::NONE) return;
    shapes.Remove(collider.proxy, collider.tree);
    collider.proxy = physics_detail::ShapeIndex::NONE;
    if (collider.reinserted) {
        collider.reinserted = false;
        std::erase(reinserted, colliderIndex);
    }
    collider.candidates.clear();
    // The binary search relies on candidate lists being in ascending index order. An index left
    // behind would name a collider no longer in the trees, or whatever takes the slot next.
    for (std::uint32_t index : triggers) {
        std::vector<std::uint32_t>& list = colliders.At(index).candidates;
        const auto found = std::lower_bound(list.begin(), list.end(), colliderIndex);
        if (found != list.end() && *found == colliderIndex) list.erase(found);
    }
}

void PhysicsWorld::State::NoteReinserted(std::uint32_t colliderIndex) {
    ColliderSlot& collider = colliders.At(colliderIndex);
    if (collider.reinserted) return;
    collider.reinserted = true;
    reinserted.push_back(colliderIndex);
}

void PhysicsWorld::State::MakeRoomFor(std::uint32_t colliderIndex) {
    constexpr std::size_t SMALLEST_ROOM = 64;
    // Colliders come one at a time, so one doubling is enough: with room for 64, the 65th slot
    // raises it to 128.
    if (colliders.SlotCount() > room) {
        // Doubling keeps the copying to a few times the final size.
        room = std::max(2 * room, SMALLEST_ROOM);
        for (std::uint32_t index : triggers) ReserveTriggerLists(colliders.At(index));
        for (std::vector<std::uint32_t>* list : {&reinserted, &entered, &merged}) {
            list->reserve(room);
        }
        pending.reserve(room);
    }
    ColliderSlot& added = colliders.At(colliderIndex);
    // A trigger added while the room did not grow was not reached by the loop above.
    if (added.isTrigger) ReserveTriggerLists(added);
}

void PhysicsWorld::State::ReserveTriggerLists(ColliderSlot& trigger) const {
    trigger.candidates.reserve(room);
    trigger.touching.reserve(room);
}

// Leaves the body's own collider list as it is: RemoveCollider edits it beforehand, and
// DestroyBody is looping over it during the call.
void PhysicsWorld::State::EraseCollider(std::uint32_t colliderIndex) {
    // A disabled collider had its pairs ended when it was switched off. For the rest this comes
    // before Remove, as a Leave report carries the owner held in the slot.
    if (colliders.At(colliderIndex).enabled) EndPairsOf(colliderIndex);
    Unindex(colliderIndex);
    if (colliders.At(colliderIndex).isTrigger) {
        triggers.erase(std::find(triggers.begin(), triggers.end(), colliderIndex));
    }
    colliders.Remove(colliderIndex);
}

ColliderHandle PhysicsWorld::AddCircle(BodyHandle body, float radius, const ColliderDesc& desc) {
    if (!IsPositiveSize(radius)) return {};
    ColliderSlot slot;
    slot.shape.isCircle = true;
    slot.shape.radius = radius;
    return AddCollider(*state, body, std::move(slot), desc);
}

ColliderHandle PhysicsWorld::AddBox(BodyHandle body, Vec2 size, const ColliderDesc& desc) {
    if (!IsPositiveSize(size.x) || !IsPositiveSize(size.y)) return {};
    ColliderSlot slot;
    slot.shape.isCircle = false;
    slot.shape.halfSize = size * 0.5f;
    return AddCollider(*state, body, std::move(slot), desc);
}

void PhysicsWorld::RemoveCollider(ColliderHandle collider) {
    const ColliderSlot* slot = state->Find(collider);
    if (slot == nullptr) return;
    std::vector<std::uint32_t>& onBody = state->bodies.At(slot->body).colliders;
    onBody.erase(std::find(onBody.begin(), onBody.end(), collider.index));
    state->EraseCollider(collider.index);
}

bool PhysicsWorld::IsValid(ColliderHandle collider) const {
    return state->Find(collider) != nullptr;
}

void PhysicsWorld::SetColliderEnabled(ColliderHandle collider, bool enabled) {
    ColliderSlot* slot = state->Find(collider);
    if (slot == nullptr || slot->enabled == enabled) return;
    slot->enabled = enabled;
    if (enabled) {
        state->Index(collider.index);
    } else {
        state->EndPairsOf(collider.index);
        state->Unindex(collider.index);
    }
}

bool PhysicsWorld::IsColliderEnabled(ColliderHandle collider) const {
    const ColliderSlot* slot = state->Find(collider);
    return slot != nullptr && slot->enabled;
}

void PhysicsWorld::SetCircleRadius(ColliderHandle circle, float radius) {
    ColliderSlot* slot = state->Find(circle);
    if (slot == nullptr || !slot->shape.isCircle || !IsPositiveSize(radius)) return;
    slot->shape.radius = radius;
    // Placed afresh, so that a shrunk circle does not keep its large bounds.
    if (slot->proxy == physics_detail::ShapeIndex::NONE) return;
    // No pairs are ended here, so colliders that stay inside get no Leave and Enter; Index notes
    // the circle in `reinserted` again.
    state->Unindex(circle.index);
    state->Index(circle.index);
}

float PhysicsWorld::GetCircleRadius(ColliderHandle circle) const {
    const ColliderSlot* slot = state->Find(circle);
    return slot != nullptr && slot->shape.isCircle ? slot->shape.radius : 0.0f;
}

std::uint64_t PhysicsWorld::GetOwner(ColliderHandle collider) const {
    const ColliderSlot* slot = state->Find(collider);
    return slot != nullptr ? slot->owner : 0;
}

BodyHandle PhysicsWorld::GetBody(ColliderHandle collider) const {
    const ColliderSlot* slot = state->Find(collider);
    if (slot == nullptr) return {};
    // Destroying a body erases its colliders, so a live collider's body slot still has the
    // generation it was attached under.
    return {slot->body, state->bodies.GenerationAt(slot->body)};
}

}  // namespace platform

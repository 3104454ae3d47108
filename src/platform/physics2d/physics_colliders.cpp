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

// All fixtures share a negative group, which Box2D never pairs: Box2D makes no contacts at all,
// so nothing pushes anything, and trigger pairs are tracked by our own pass (trigger_tracking).
constexpr int16 NO_CONTACT_GROUP = -1;

bool IsPositiveSize(float value) {
    return std::isfinite(value) && value > 0.0f;
}

ColliderHandle AddCollider(PhysicsWorld::State& state, BodyHandle body, ColliderSlot slot,
                           const ColliderDesc& desc) {
    BodySlot* bodySlot = state.Find(body);
    if (bodySlot == nullptr || desc.layer < 0 || desc.layer >= LAYER_COUNT) return {};
    slot.body = body.index;
    slot.offset = desc.offset;
    slot.isTrigger = desc.isTrigger;
    slot.layer = desc.layer;
    slot.owner = desc.owner;
    const bool isTrigger = slot.isTrigger;
    const auto key = state.colliders.Add(std::move(slot));
    bodySlot->colliders.push_back(key.index);
    if (isTrigger) state.triggers.push_back(key.index);
    state.AttachFixture(key.index);
    return {key.index, key.generation};
}

}  // namespace

void PhysicsWorld::State::AttachFixture(std::uint32_t colliderIndex) {
    ColliderSlot& collider = colliders.At(colliderIndex);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (collider.isCircle) {
        circle.m_p.Set(collider.offset.x, collider.offset.y);
        circle.m_radius = collider.radius;
        def.shape = &circle;
    } else {
        box.SetAsBox(collider.halfSize.x, collider.halfSize.y,
                     {collider.offset.x, collider.offset.y}, 0.0f);
        // Box2D only keeps its bounds, so the box needs no collision skin.
        box.m_radius = 0.0f;
        def.shape = &box;
    }
    def.isSensor = true;
    def.density = 0.0f;
    def.filter.groupIndex = NO_CONTACT_GROUP;
    def.userData.pointer = colliderIndex;
    collider.fixture = bodies.At(collider.body).body->CreateFixture(&def);
}

void PhysicsWorld::State::DetachFixture(std::uint32_t colliderIndex) {
    ColliderSlot& collider = colliders.At(colliderIndex);
    if (collider.fixture == nullptr) return;
    EndPairsOf(colliderIndex);
    b2Fixture* fixture = std::exchange(collider.fixture, nullptr);
    fixture->GetBody()->DestroyFixture(fixture);
}

void PhysicsWorld::State::EraseCollider(std::uint32_t colliderIndex) {
    DetachFixture(colliderIndex);
    if (colliders.At(colliderIndex).isTrigger) {
        triggers.erase(std::find(triggers.begin(), triggers.end(), colliderIndex));
    }
    colliders.Remove(colliderIndex);
}

ColliderHandle PhysicsWorld::AddCircle(BodyHandle body, float radius, const ColliderDesc& desc) {
    if (!IsPositiveSize(radius)) return {};
    ColliderSlot slot;
    slot.isCircle = true;
    slot.radius = radius;
    return AddCollider(*state, body, std::move(slot), desc);
}

ColliderHandle PhysicsWorld::AddBox(BodyHandle body, Vec2 size, const ColliderDesc& desc) {
    if (!IsPositiveSize(size.x) || !IsPositiveSize(size.y)) return {};
    ColliderSlot slot;
    slot.isCircle = false;
    slot.halfSize = size * 0.5f;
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
        state->AttachFixture(collider.index);
    } else {
        state->DetachFixture(collider.index);
    }
}

bool PhysicsWorld::IsColliderEnabled(ColliderHandle collider) const {
    const ColliderSlot* slot = state->Find(collider);
    return slot != nullptr && slot->enabled;
}

void PhysicsWorld::SetCircleRadius(ColliderHandle circle, float radius) {
    ColliderSlot* slot = state->Find(circle);
    if (slot == nullptr || !slot->isCircle || !IsPositiveSize(radius)) return;
    slot->radius = radius;
    if (slot->fixture == nullptr) return;
    // Setting the body where it already is refreshes the fixture's bounds in the broad phase.
    slot->fixture->GetShape()->m_radius = radius;
    b2Body* body = slot->fixture->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

float PhysicsWorld::GetCircleRadius(ColliderHandle circle) const {
    const ColliderSlot* slot = state->Find(circle);
    return slot != nullptr && slot->isCircle ? slot->radius : 0.0f;
}

std::uint64_t PhysicsWorld::GetOwner(ColliderHandle collider) const {
    const ColliderSlot* slot = state->Find(collider);
    return slot != nullptr ? slot->owner : 0;
}

BodyHandle PhysicsWorld::GetBody(ColliderHandle collider) const {
    const ColliderSlot* slot = state->Find(collider);
    if (slot == nullptr) return {};
    return {slot->body, state->bodies.GenerationAt(slot->body)};
}

}  // namespace platform

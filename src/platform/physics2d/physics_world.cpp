/*
 * Advances bodies in a fixed order: Kinematic ones by plain arithmetic, Dynamic ones by a Box2D
 * world that holds them without shapes, and then the trigger pairs are updated from where the
 * shapes ended up. Positions and rotations are read from the slot, so each path that moves a body
 * writes the slot and then calls PlaceColliders. Static and Kinematic bodies have a null `body`
 * pointer, which the code branches on. Reports gather in `pending` until DrainEvents swaps them
 * out.
 */
#include "platform/physics2d/physics_world.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/physics2d/world_state.h"

namespace platform {

namespace {

using physics_detail::BodySlot;

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
// There are no contacts to solve, so one iteration of each kind is enough.
constexpr int VELOCITY_ITERATIONS = 1;
constexpr int POSITION_ITERATIONS = 1;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// The scale Box2D is given, as opposed to the one the caller set, which stays in the slot so that
// WakeUp can restore it.
float EffectiveGravityScale(const BodySlot& slot) {
    return slot.type == BodyType::Dynamic && !slot.asleep ? slot.gravityScale : 0.0f;
}

void SetAngle(BodySlot& slot, float radians) {
    const b2Rot rotation(radians);  // as Box2D turns its bodies, to the last bit
    slot.cosAngle = rotation.c;
    slot.sinAngle = rotation.s;
}

}  // namespace

PhysicsWorld::State::State(Vec2 gravity) : world(std::make_unique<b2World>(ToB2(gravity))) {
    // Box2D puts resting bodies to sleep and does not wake them when their gravity comes back
    // (WakeUp); our Sleep is our own.
    world->SetAllowSleeping(false);
    world->SetContinuousPhysics(false);
}

PhysicsWorld::State::~State() = default;

void PhysicsWorld::State::MoveKinematicBodies(float dt) {
    // Box2D's step does nothing when the step is not positive.
    if (!(dt > 0.0f)) return;
    constexpr float MAX_MOVE_SQUARED = MAX_MOVE_PER_STEP * MAX_MOVE_PER_STEP;
    for (std::uint32_t index : movingBodies) {
        BodySlot& slot = bodies.At(index);
        if (slot.type != BodyType::Kinematic || !slot.enabled) continue;
        if (slot.velocity == Vec2{}) continue;
        // The same arithmetic as Box2D's island solver, speed cut included.
        const Vec2 move = slot.velocity * dt;
        const float squared = move.x * move.x + move.y * move.y;
        // The cut stays in the slot, so GetLinearVelocity reads it afterwards. At 150 units per
        // second and a dt of 0.02 the move is 3, its square 9 is above 4, and the velocity becomes
        // 150 * 2 / 3 = 100, which moves the body by 2.
        if (squared > MAX_MOVE_SQUARED)
            slot.velocity = slot.velocity * (MAX_MOVE_PER_STEP / std::sqrt(squared));
        slot.position.x += dt * slot.velocity.x;
        slot.position.y += dt * slot.velocity.y;
        PlaceColliders(index);
    }
}

void PhysicsWorld::State::FollowDynamicBodies() {
    for (std::uint32_t index : movingBodies) {
        BodySlot& slot = bodies.At(index);
        if (slot.body == nullptr) continue;
        const b2Transform& transform = slot.body->GetTransform();
        const Vec2 position = FromB2(transform.p);
        // Exact comparison works because CreateBody and SetTransform give the slot and Box2D the
        // same values, so a resting body is skipped without placing its colliders again.
        if (position == slot.position && transform.q.c == slot.cosAngle &&
            transform.q.s == slot.sinAngle) {
            continue;
        }
        slot.position = position;
        slot.cosAngle = transform.q.c;
        slot.sinAngle = transform.q.s;
        PlaceColliders(index);
    }
}

PhysicsWorld::PhysicsWorld(Vec2 gravity) : state(std::make_unique<State>(gravity)) {}

// Defaulted here because unique_ptr can delete State only where its definition is visible, and the
// header merely declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 gravity) {
    state->world->SetGravity(ToB2(gravity));
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(state->world->GetGravity());
}

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc) {
    BodySlot slot;
    slot.owner = desc.owner;
    slot.type = desc.type;
    slot.gravityScale = desc.gravityScale;
    slot.position = desc.position;
    SetAngle(slot, desc.angleDeg * DEG_TO_RAD);
    if (desc.type == BodyType::Dynamic) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = ToB2(desc.position);
        def.angle = desc.angleDeg * DEG_TO_RAD;
        def.gravityScale = EffectiveGravityScale(slot);
        def.allowSleep = false;
        def.fixedRotation = true;
        slot.body = state->world->CreateBody(&def);
        // Gravity acts in proportion to mass, and the body has no shapes to weigh.
        b2MassData mass;
        mass.mass = 1.0f;
        // With the centre of mass at the origin, the point Box2D integrates is the body's own
        // position, with no offset to undo.
        mass.center.SetZero();
        mass.I = 0.0f;
        slot.body->SetMassData(&mass);
    }
    const auto key = state->bodies.Add(std::move(slot));
    if (desc.type != BodyType::Static) state->movingBodies.push_back(key.index);
    return {key.index, key.generation};
}

void PhysicsWorld::DestroyBody(BodyHandle body) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr) return;
    // Colliders go first, while the slot still holds their list; EraseCollider does not edit that
    // list, so the loop can walk it.
    for (std::uint32_t collider : slot->colliders) state->EraseCollider(collider);
    if (slot->body != nullptr) state->world->DestroyBody(slot->body);
    if (slot->type != BodyType::Static) std::erase(state->movingBodies, body.index);
    state->bodies.Remove(body.index);
}

bool PhysicsWorld::IsValid(BodyHandle body) const {
    return state->Find(body) != nullptr;
}

void PhysicsWorld::SetTransform(BodyHandle body, Vec2 position, float angleDeg) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr) return;
    // The velocity stays as it was, and the next Step finds the new overlaps.
    slot->position = position;
    SetAngle(*slot, angleDeg * DEG_TO_RAD);
    // Box2D must be told as well, or FollowDynamicBodies would copy the old place back at the next
    // Step.
    if (slot->body != nullptr) slot->body->SetTransform(ToB2(position), angleDeg * DEG_TO_RAD);
    state->PlaceColliders(body.index);
}

Vec2 PhysicsWorld::GetPosition(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    return slot != nullptr ? slot->position : Vec2{};
}

void PhysicsWorld::SetLinearVelocity(BodyHandle body, Vec2 velocity) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr || slot->type == BodyType::Static) return;
    if (slot->asleep) {
        // Kept aside so the body stays still; WakeUp applies it, and it replaces the velocity
        // saved by Sleep.
        slot->sleepingVelocity = velocity;
    } else if (slot->body != nullptr) {
        slot->body->SetLinearVelocity(ToB2(velocity));
    } else {
        slot->velocity = velocity;
    }
}

Vec2 PhysicsWorld::GetLinearVelocity(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    if (slot == nullptr) return {};
    // A Dynamic body's velocity lives in Box2D, where gravity changes it; the slot's own field
    // serves the other types.
    return slot->body != nullptr ? FromB2(slot->body->GetLinearVelocity()) : slot->velocity;
}

void PhysicsWorld::SetGravityScale(BodyHandle body, float scale) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr) return;
    slot->gravityScale = scale;
    if (slot->body != nullptr) slot->body->SetGravityScale(EffectiveGravityScale(*slot));
}

std::uint64_t PhysicsWorld::GetOwner(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    return slot != nullptr ? slot->owner : 0;
}

void PhysicsWorld::SetEnabled(BodyHandle body, bool enabled) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr || slot->enabled == enabled) return;
    // Set before the loop because Index refuses colliders of a disabled body. Colliders keep their
    // own flag, so one switched off by itself stays out when the body returns.
    slot->enabled = enabled;
    for (std::uint32_t collider : slot->colliders) {
        if (enabled) {
            state->Index(collider);
        } else {
            state->EndPairsOf(collider);
            state->Unindex(collider);
        }
    }
    if (slot->body != nullptr) slot->body->SetEnabled(enabled);
}

bool PhysicsWorld::IsEnabled(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    return slot != nullptr && slot->enabled;
}

void PhysicsWorld::Sleep(BodyHandle body) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr || slot->asleep) return;
    // Saved before anything is zeroed. The early return above matters here: a second Sleep would
    // otherwise save zero and lose the velocity.
    slot->sleepingVelocity = GetLinearVelocity(body);
    slot->asleep = true;
    slot->velocity = {};
    if (slot->body != nullptr) {
        slot->body->SetLinearVelocity(b2Vec2_zero);
        slot->body->SetGravityScale(0.0f);
    }
}

void PhysicsWorld::WakeUp(BodyHandle body) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr || !slot->asleep) return;
    // Cleared before the calls below, since both read it: with it still set, the gravity scale
    // would stay 0 and SetLinearVelocity would put the velocity aside again.
    slot->asleep = false;
    if (slot->body != nullptr) slot->body->SetGravityScale(EffectiveGravityScale(*slot));
    SetLinearVelocity(body, slot->sleepingVelocity);
}

bool PhysicsWorld::IsAwake(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    return slot != nullptr && !slot->asleep;
}

void PhysicsWorld::Step(float dt) {
    state->MoveKinematicBodies(dt);
    // Box2D's world holds only the Dynamic bodies; with none it has nothing to do.
    if (state->world->GetBodyCount() > 0) {
        state->world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
        state->FollowDynamicBodies();
    }
    // Runs even when dt is zero or nothing moved in this call, so changes made by hand since the
    // last Step are still picked up.
    state->UpdateTriggers();
}

std::size_t PhysicsWorld::ColliderRoom() const {
    return state->room;
}

void PhysicsWorld::DrainEvents(std::vector<TriggerEvent>& out) {
    out.clear();
    // Both buffers get the room, as they take turns holding the reports.
    if (out.capacity() < state->room) out.reserve(state->room);
    // `out` was just emptied, so the swap hands over the reports and leaves `pending` empty with a
    // buffer ready for reuse.
    std::swap(out, state->pending);
}

}  // namespace platform

#include "platform/physics2d/physics_world.h"

#include <box2d/box2d.h>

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

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

float EffectiveGravityScale(const BodySlot& slot) {
    return slot.type == BodyType::Dynamic && !slot.asleep ? slot.gravityScale : 0.0f;
}

}  // namespace

PhysicsWorld::State::State(Vec2 gravity) : world(std::make_unique<b2World>(ToB2(gravity))) {
    // Box2D puts resting bodies to sleep and does not wake them when their gravity comes back
    // (WakeUp); our Sleep is our own.
    world->SetAllowSleeping(false);
    world->SetContinuousPhysics(false);
}

PhysicsWorld::State::~State() = default;

PhysicsWorld::PhysicsWorld(Vec2 gravity) : state(std::make_unique<State>(gravity)) {}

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

    b2BodyDef def;
    def.type = ToB2(desc.type);
    def.position = ToB2(desc.position);
    def.angle = desc.angleDeg * DEG_TO_RAD;
    def.gravityScale = EffectiveGravityScale(slot);
    def.allowSleep = false;
    def.fixedRotation = true;
    slot.body = state->world->CreateBody(&def);
    if (desc.type == BodyType::Dynamic) {
        // Our shapes weigh nothing, and Box2D applies gravity in proportion to mass.
        b2MassData mass;
        mass.mass = 1.0f;
        mass.center.SetZero();
        mass.I = 0.0f;
        slot.body->SetMassData(&mass);
    }
    const auto key = state->bodies.Add(std::move(slot));
    return {key.index, key.generation};
}

void PhysicsWorld::DestroyBody(BodyHandle body) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr) return;
    for (std::uint32_t collider : slot->colliders) state->EraseCollider(collider);
    state->world->DestroyBody(slot->body);
    state->bodies.Remove(body.index);
}

bool PhysicsWorld::IsValid(BodyHandle body) const {
    return state->Find(body) != nullptr;
}

void PhysicsWorld::SetTransform(BodyHandle body, Vec2 position, float angleDeg) {
    if (BodySlot* slot = state->Find(body)) {
        // Box2D's SetTransform keeps the velocity, and the next Step finds the new overlaps.
        slot->body->SetTransform(ToB2(position), angleDeg * DEG_TO_RAD);
    }
}

Vec2 PhysicsWorld::GetPosition(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    return slot != nullptr ? FromB2(slot->body->GetPosition()) : Vec2{};
}

void PhysicsWorld::SetLinearVelocity(BodyHandle body, Vec2 velocity) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr || slot->type == BodyType::Static) return;
    if (slot->asleep) {
        slot->sleepingVelocity = velocity;
    } else {
        slot->body->SetLinearVelocity(ToB2(velocity));
    }
}

Vec2 PhysicsWorld::GetLinearVelocity(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    return slot != nullptr ? FromB2(slot->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::SetGravityScale(BodyHandle body, float scale) {
    if (BodySlot* slot = state->Find(body)) {
        slot->gravityScale = scale;
        slot->body->SetGravityScale(EffectiveGravityScale(*slot));
    }
}

std::uint64_t PhysicsWorld::GetOwner(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    return slot != nullptr ? slot->owner : 0;
}

void PhysicsWorld::SetEnabled(BodyHandle body, bool enabled) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr || slot->enabled == enabled) return;
    slot->enabled = enabled;
    if (!enabled) {
        for (std::uint32_t collider : slot->colliders) state->EndPairsOf(collider);
    }
    slot->body->SetEnabled(enabled);
}

bool PhysicsWorld::IsEnabled(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    return slot != nullptr && slot->enabled;
}

void PhysicsWorld::Sleep(BodyHandle body) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr || slot->asleep) return;
    slot->sleepingVelocity = FromB2(slot->body->GetLinearVelocity());
    slot->asleep = true;
    slot->body->SetLinearVelocity(b2Vec2_zero);
    slot->body->SetGravityScale(0.0f);
}

void PhysicsWorld::WakeUp(BodyHandle body) {
    BodySlot* slot = state->Find(body);
    if (slot == nullptr || !slot->asleep) return;
    slot->asleep = false;
    slot->body->SetGravityScale(EffectiveGravityScale(*slot));
    slot->body->SetLinearVelocity(ToB2(slot->sleepingVelocity));
}

bool PhysicsWorld::IsAwake(BodyHandle body) const {
    const BodySlot* slot = state->Find(body);
    return slot != nullptr && !slot->asleep;
}

void PhysicsWorld::Step(float dt) {
    state->world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    state->UpdateTriggers();
}

void PhysicsWorld::DrainEvents(std::vector<TriggerEvent>& out) {
    out.clear();
    std::swap(out, state->pending);
}

}  // namespace platform

/*
 * Sets up physics worlds for the tests and turns what they report into values that can be
 * compared. The Place helpers put one body with one collider into a world and return a Placed with
 * its handles and owner. Tests then advance the world with the step helpers, which empty its event
 * queue as they go, and compare the result with events that Enter and Leave build from the same
 * Placed values.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/physics2d/physics_world.h"

namespace platform {

// Sits in the event's own namespace because GoogleTest finds it by argument-dependent lookup when
// a comparison fails.
inline void PrintTo(const TriggerEvent& e, std::ostream* os) {
    *os << (e.kind == TriggerEventKind::Enter ? "Enter" : "Leave") << "{trigger " << e.trigger.index
        << "/" << e.trigger.generation << " owner " << e.triggerOwner << ", other " << e.other.index
        << "/" << e.other.generation << " owner " << e.otherOwner << "}";
}

}  // namespace platform

namespace physics_test {

using namespace platform;

// Seconds per step: a body moving at 5 units per second advances 0.1 in one step.
constexpr float STEP = 0.02f;

inline std::vector<TriggerEvent> Drain(PhysicsWorld& world) {
    std::vector<TriggerEvent> events;
    world.DrainEvents(events);
    return events;
}

inline std::vector<TriggerEvent> StepAndDrain(PhysicsWorld& world, float dt = STEP) {
    world.Step(dt);
    return Drain(world);
}

// Events over `steps` steps, for checks that nothing more is reported.
inline std::vector<TriggerEvent> StepMany(PhysicsWorld& world, int steps) {
    std::vector<TriggerEvent> all;
    for (int i = 0; i < steps; ++i) {
        for (const TriggerEvent& e : StepAndDrain(world)) all.push_back(e);
    }
    return all;
}

struct Placed {
    BodyHandle body;
    ColliderHandle collider;
    std::uint64_t owner = 0;
};

// The owner goes on both the body and the collider, so a lookup through either gives the same
// number.
inline Placed PlaceCircle(PhysicsWorld& world, BodyType type, Vec2 at, float radius, bool isTrigger,
                          std::uint64_t owner, int layer = 0) {
    BodyDesc body;
    body.type = type;
    body.position = at;
    body.owner = owner;
    const BodyHandle handle = world.CreateBody(body);
    ColliderDesc collider;
    collider.isTrigger = isTrigger;
    collider.layer = layer;
    collider.owner = owner;
    return {handle, world.AddCircle(handle, radius, collider), owner};
}

// The size is the full width and height, not half extents: 2 x 1 at (3, 0) spans x 2..4.
inline Placed PlaceBox(PhysicsWorld& world, BodyType type, Vec2 at, Vec2 size, bool isTrigger,
                       std::uint64_t owner, int layer = 0, float angleDeg = 0.0f) {
    BodyDesc body;
    body.type = type;
    body.position = at;
    body.angleDeg = angleDeg;
    body.owner = owner;
    const BodyHandle handle = world.CreateBody(body);
    ColliderDesc collider;
    collider.isTrigger = isTrigger;
    collider.layer = layer;
    collider.owner = owner;
    return {handle, world.AddBox(handle, size, collider), owner};
}

inline TriggerEvent Event(TriggerEventKind kind, const Placed& trigger, const Placed& other) {
    return {kind, trigger.collider, other.collider, trigger.owner, other.owner};
}

inline TriggerEvent Enter(const Placed& trigger, const Placed& other) {
    return Event(TriggerEventKind::Enter, trigger, other);
}

inline TriggerEvent Leave(const Placed& trigger, const Placed& other) {
    return Event(TriggerEventKind::Leave, trigger, other);
}

}  // namespace physics_test

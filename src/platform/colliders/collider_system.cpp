/*
 * Keeps the physics world and the entities in step and passes trigger reports on to components.
 * Step pushes moved entities into the world, advances it and writes dynamic bodies back;
 * DeliverReports then drains the gathered events and calls the handlers on both sides. Events
 * carry colliders as plain numbers, so the live set decides whether such a number may still be
 * used as a pointer.
 */
#include "platform/colliders/collider_system.h"

#include <algorithm>
#include <cassert>

#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"

namespace platform {

namespace {
// Set by the constructor and cleared by the destructor; there is room for one system at a time,
// which the assertion checks.
ColliderSystem* current = nullptr;

// The result may point to a destroyed collider: check it with IsLive before following it.
Collider2D* AsCollider(std::uint64_t owner) {
    return reinterpret_cast<Collider2D*>(static_cast<std::uintptr_t>(owner));
}

void Tell(Collider2D& to, Collider2D& other, bool enter) {
    Entity& entity = to.GetEntity();
    // Index loop: a handler may add components to its entity.
    for (std::size_t i = 0; i < entity.Components().size(); ++i) {
        Component* c = entity.Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (enter) {
            c->OnTriggerEnter2D(other);
        } else {
            c->OnTriggerExit2D(other);
        }
    }
}

// Unlike Tell, this does not skip disabled components.
void TellRoom(Collider2D& trigger, std::size_t room) {
    Entity& entity = trigger.GetEntity();
    for (std::size_t i = 0; i < entity.Components().size(); ++i) {
        entity.Components()[i]->OnTriggerRoom(room);
    }
}
}  // namespace

ColliderSystem::ColliderSystem() {
    assert(current == nullptr);
    current = this;
}

ColliderSystem::~ColliderSystem() {
    current = nullptr;
}

ColliderSystem* ColliderSystem::Current() {
    return current;
}

std::unique_ptr<PhysicsSystem> MakePhysicsSystem() {
    return std::make_unique<ColliderSystem>();
}

void ColliderSystem::Add(Collider2D& collider) {
    // AddShape calls this at every rebuild, so the set keeps a collider from being listed twice.
    if (live_.insert(&collider).second) colliders_.push_back(&collider);
    const std::size_t room = world_.ColliderRoom();
    if (room != toldRoom_) {
        toldRoom_ = room;
        events_.reserve(room);
        // The new collider is already in the list, so this loop tells it as well.
        for (Collider2D* c : colliders_) {
            if (c->isTrigger) TellRoom(*c, room);
        }
    } else if (collider.isTrigger) {
        TellRoom(collider, room);
    }
}

void ColliderSystem::Remove(Collider2D& collider) {
    if (live_.erase(&collider) > 0) std::erase(colliders_, &collider);
}

void ColliderSystem::Add(Rigidbody2D& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void ColliderSystem::Remove(Rigidbody2D& body) {
    std::erase(bodies_, &body);
}

void ColliderSystem::SyncBodies() {
    // Entities moved by code carry their bodies along; dynamic bodies move themselves.
    for (Rigidbody2D* body : bodies_) {
        if (!body->IsActiveAndEnabled() || body->bodyType == RigidbodyType::Dynamic) continue;
        const Transform t = body->GetEntity().WorldTransform();
        if (t.position == body->lastPosition_ && t.rotation == body->lastRotation_) continue;
        body->lastPosition_ = t.position;
        body->lastRotation_ = t.rotation;
        world_.SetTransform({body->bodyIndex_, body->bodyGeneration_}, t.position.Xy(), t.rotation);
    }
    for (Collider2D* c : colliders_) {
        if (!c->inWorld_) continue;
        const Transform t = c->GetEntity().WorldTransform();
        // Scale is worked into the shape's size and offset when it is made, so a new scale needs a
        // new shape. Refresh leads back to Add, which finds the collider in live_ and leaves this
        // list as it is.
        if (!(t.scale == c->lastScale_)) {
            c->Refresh();
            continue;
        }
        if (c->ownBodyGeneration_ == 0) continue;
        if (t.position == c->lastPosition_ && t.rotation == c->lastRotation_) continue;
        c->lastPosition_ = t.position;
        c->lastRotation_ = t.rotation;
        world_.SetTransform({c->ownBodyIndex_, c->ownBodyGeneration_}, t.position.Xy(), t.rotation);
    }
}

void ColliderSystem::WriteBackDynamic() {
    for (Rigidbody2D* body : bodies_) {
        if (!body->IsActiveAndEnabled() || body->bodyType != RigidbodyType::Dynamic) continue;
        const Vec2 p = world_.GetPosition({body->bodyIndex_, body->bodyGeneration_});
        Entity& e = body->GetEntity();
        // The world is flat, so the entity keeps its own z.
        const Vec3 now = e.Position();
        e.SetPosition({p.x, p.y, now.z});
    }
}

void ColliderSystem::Step(float seconds) {
    SyncBodies();
    world_.Step(seconds);
    WriteBackDynamic();
}

void ColliderSystem::DeliverReports() {
    world_.DrainEvents(events_);
    for (const TriggerEvent& ev : events_) {
        Collider2D* trigger = AsCollider(ev.triggerOwner);
        Collider2D* other = AsCollider(ev.otherOwner);
        // A report about a collider destroyed since it was gathered has no one to tell.
        if (!IsLive(trigger) || !IsLive(other)) continue;
        const bool enter = ev.kind == TriggerEventKind::Enter;
        Tell(*trigger, *other, enter);
        // The first handlers may have destroyed either collider, so both are checked again.
        if (IsLive(trigger) && IsLive(other)) Tell(*other, *trigger, enter);
    }
}

}  // namespace platform

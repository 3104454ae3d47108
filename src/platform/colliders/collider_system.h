#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics2d/physics_world.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

// Ties the colliders and bodies of entities to the physics world: keeps the world's bodies
// where the entities are, steps, and delivers the gathered trigger reports to components.
class ColliderSystem : public PhysicsSystem {
public:
    ColliderSystem();
    ~ColliderSystem() override;

    void Step(float seconds) override;
    void DeliverReports() override;

    PhysicsWorld& World2D() { return world_; }
    const PhysicsWorld& World2D() const { return world_; }
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    bool IsLive(const Collider2D* collider) const { return live_.contains(collider); }
    // Delivers at once what removing a collider reported, while the collider still exists.
    void DeliverNow() { DeliverReports(); }

    static ColliderSystem* Current();
    // Moves the world's bodies to where their entities are now.
    void SyncBodies();

private:
    void WriteBackDynamic();

    PhysicsWorld world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::unordered_set<const Collider2D*> live_;
    std::vector<TriggerEvent> events_;
    std::size_t toldRoom_ = 0;  // the world's collider room the triggers last heard of
};

std::unique_ptr<PhysicsSystem> MakePhysicsSystem();

}  // namespace platform

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics2d/physics_world.h"
#include "platform/physics2d/placed_shape.h"
#include "platform/physics2d/shape_index.h"
#include "platform/physics2d/slot_pool.h"

// Declared only: the physics library's headers stay inside this folder.
class b2World;
class b2Body;

namespace platform::physics_detail {

// Static and kinematic bodies live here only: they need nothing of the physics library beyond
// p += v dt. Dynamic bodies are the library's, and their place is copied here after each step.
struct BodySlot {
    b2Body* body = nullptr;  // Dynamic bodies only
    std::uint64_t owner = 0;
    BodyType type = BodyType::Static;
    float gravityScale = 1.0f;
    bool enabled = true;
    bool asleep = false;
    Vec2 position;
    float cosAngle = 1.0f;
    float sinAngle = 0.0f;
    Vec2 velocity;                         // Kinematic bodies; Dynamic ones keep theirs in Box2D
    Vec2 sleepingVelocity;                 // the velocity to give back on waking
    std::vector<std::uint32_t> colliders;  // slot indices of its colliders
};

struct ColliderSlot {
    // In the shape index while the collider and its body are both enabled.
    std::int32_t proxy = ShapeIndex::NONE;
    std::uint32_t body = 0;   // slot index of its body
    bool moving = false;      // its body is not Static
    unsigned tree = 0;        // its tree in the shape index
    bool reinserted = false;  // listed in State::reinserted
    // Where it stands, kept up to date with its body's transform (while disabled too).
    PlacedShape shape;
    Vec2 offset;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    std::uint64_t owner = 0;
    // For a trigger: the sorted slot indices of the colliders it overlaps, each pair kept by
    // one side only (see TracksPair).
    std::vector<std::uint32_t> touching;
    // For a trigger: the sorted slot indices of the colliders it may overlap, those of its pairs
    // whose fattened bounds met when last one of the two was (re)inserted in the shape index.
    std::vector<std::uint32_t> candidates;
    // Trigger tracking's scratch note of what this collider was to the trigger being updated.
    std::uint64_t mark = 0;
};

}  // namespace platform::physics_detail

namespace platform {

struct PhysicsWorld::State {
    explicit State(Vec2 gravity);
    ~State();

    physics_detail::BodySlot* Find(BodyHandle h) { return bodies.Find(h.index, h.generation); }
    const physics_detail::BodySlot* Find(BodyHandle h) const {
        return bodies.Find(h.index, h.generation);
    }
    physics_detail::ColliderSlot* Find(ColliderHandle h) {
        return colliders.Find(h.index, h.generation);
    }
    const physics_detail::ColliderSlot* Find(ColliderHandle h) const {
        return colliders.Find(h.index, h.generation);
    }
    ColliderHandle ColliderHandleAt(std::uint32_t index) const {
        return {index, colliders.GenerationAt(index)};
    }
    bool Passes(std::uint32_t colliderIndex, const QueryFilter& filter) const;

    // Brings the body's colliders, in the shape index too, to where the body stands now.
    void PlaceColliders(std::uint32_t bodyIndex);
    // Puts the collider in the shape index if it and its body are enabled and it is not there.
    void Index(std::uint32_t colliderIndex);
    // Takes it out, and out of every trigger's candidates.
    void Unindex(std::uint32_t colliderIndex);
    void NoteReinserted(std::uint32_t colliderIndex);
    // Grows the room when the colliders have outgrown it, and gives a new trigger its lists.
    void MakeRoomFor(std::uint32_t colliderIndex);
    void ReserveTriggerLists(physics_detail::ColliderSlot& trigger) const;
    // Takes the collider out of the world, with a Leave for each pair it was in, and frees its
    // slot; the caller unlinks it from its body.
    void EraseCollider(std::uint32_t colliderIndex);

    // Moves the Kinematic bodies by their velocities, exactly as Box2D's step would.
    void MoveKinematicBodies(float dt);
    // Copies the places Box2D's step gave the Dynamic bodies.
    void FollowDynamicBodies();

    // Compares every trigger's overlaps with those of the last step and reports the changes.
    void UpdateTriggers();
    // Adds to the triggers' candidates the pairs whose fattened bounds have come to meet, which
    // happens only when one of the two is (re)inserted in the shape index.
    void FindNewCandidates();
    void AddCandidate(std::uint32_t triggerIndex, std::uint32_t otherIndex);
    void UpdateTrigger(std::uint32_t triggerIndex);
    // Reports Leave for every pair the collider is in and forgets them.
    void EndPairsOf(std::uint32_t colliderIndex);
    // Marks `kept` on the colliders in the trigger's list that it still overlaps and puts the
    // new ones in `entered`, sorted; drops the candidates whose bounds no longer meet its own.
    // Returns how many were kept.
    std::size_t FindOverlapping(std::uint32_t triggerIndex, std::uint64_t before,
                                std::uint64_t kept);
    void Report(TriggerEventKind kind, std::uint32_t triggerIndex, std::uint32_t otherIndex);

    std::unique_ptr<b2World> world;  // Dynamic bodies only, without shapes
    physics_detail::ShapeIndex shapes;
    physics_detail::SlotPool<physics_detail::BodySlot> bodies;
    physics_detail::SlotPool<physics_detail::ColliderSlot> colliders;
    std::vector<std::uint32_t> movingBodies;  // slot indices of Kinematic and Dynamic bodies
    std::vector<std::uint32_t> triggers;      // slot indices of all trigger colliders
    std::vector<TriggerEvent> pending;
    std::uint64_t lastMark = 0;
    // Every list of colliders (a trigger's, the reports of a step, the scratch lists) is
    // reserved to this, at least the number of slots: so steps allocate nothing once the world
    // stops growing.
    std::size_t room = 0;
    // Colliders (re)inserted in the shape index since the last step.
    std::vector<std::uint32_t> reinserted;
    // Scratch lists, kept to stay free of allocation from step to step.
    std::vector<std::uint32_t> entered;
    std::vector<std::uint32_t> merged;
};

}  // namespace platform

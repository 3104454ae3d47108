#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/layers.h"
#include "platform/math/vec.h"

namespace platform {

// Static bodies stand still unless moved by hand with SetTransform. Kinematic bodies move only by
// the velocity the caller sets and ignore gravity. Dynamic bodies also fall under gravity times
// their gravity scale. Nothing ever pushes a body: every shape passes through every other.
enum class BodyType { Static, Kinematic, Dynamic };

// Weak handles: a slot index plus the slot's generation. They read as invalid (IsValid is
// false) once their target is destroyed; generation 0 never names anything.
struct BodyHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const BodyHandle&) const = default;
};

struct ColliderHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ColliderHandle&) const = default;
};

struct BodyDesc {
    BodyType type = BodyType::Static;
    Vec2 position;
    float angleDeg = 0.0f;
    float gravityScale = 1.0f;  // used by Dynamic bodies only
    std::uint64_t owner = 0;    // the caller's id for the body, never read here
};

struct ColliderDesc {
    Vec2 offset;  // from the body's origin, turning with the body
    bool isTrigger = false;
    int layer = 0;  // 0 .. LAYER_COUNT - 1
    std::uint64_t owner = 0;
};

struct QueryFilter {
    std::uint32_t layerMask = ALL_LAYERS;
    bool includeTriggers = true;
};

struct ColliderHit {
    ColliderHandle collider;
    std::uint64_t owner = 0;
};

struct RayHit {
    ColliderHandle collider;
    std::uint64_t owner = 0;
    Vec2 point;
    float distance = 0.0f;
};

enum class TriggerEventKind { Enter, Leave };

// One report per pair of colliders, for both sides to hear. When both colliders are triggers,
// either may stand in `trigger`. Every Enter of a pair is followed by exactly one Leave.
struct TriggerEvent {
    TriggerEventKind kind = TriggerEventKind::Enter;
    ColliderHandle trigger;
    ColliderHandle other;
    std::uint64_t triggerOwner = 0;
    std::uint64_t otherOwner = 0;
    bool operator==(const TriggerEvent&) const = default;
};

// A 2D world of bodies carrying circle and box colliders, used for trigger reports and queries.
// It knows nothing of entities: bodies and colliders carry an opaque owner id.
//
// Trigger reports: a trigger reports every other collider (trigger or not) that overlaps it,
// when at least one of the two bodies is Kinematic or Dynamic and they are different bodies.
// Reports are never delivered from inside Step; they are gathered into a pending list and the
// caller takes them with DrainEvents. Step compares the shapes where it leaves them, so a body
// moved by hand or by velocity is reported on the step that brings it in. Removing or disabling
// a collider, or disabling or destroying its body, appends a Leave for each pair it was in to
// the pending list at once; enabling it again gives an Enter at the next Step when it
// overlaps. Handlers may change the world freely while walking the drained list; what they cause
// is pending for the next DrainEvents.
//
// Calls with a stale handle do nothing; getters then return zero values. Not thread-safe.
class PhysicsWorld {
public:
    static constexpr Vec2 DEFAULT_GRAVITY{0.0f, -9.81f};
    // Rays are cut at this length (far beyond any level).
    static constexpr float MAX_RAY_DISTANCE = 1.0e4f;
    // A step cannot move a body further than 2 units (the physics library's limit), so speeds
    // above 2 / dt are cut: 100 units per second at the 0.02 s step. A body that crosses a small
    // trigger within one step is not reported.
    static constexpr float MAX_MOVE_PER_STEP = 2.0f;

    explicit PhysicsWorld(Vec2 gravity = DEFAULT_GRAVITY);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;

    BodyHandle CreateBody(const BodyDesc& desc);
    // Destroys the body's colliders too, with a Leave for every pair they were in.
    void DestroyBody(BodyHandle body);
    bool IsValid(BodyHandle body) const;

    // Moves the body at once and keeps its velocity as it was.
    void SetTransform(BodyHandle body, Vec2 position, float angleDeg);
    Vec2 GetPosition(BodyHandle body) const;
    // Velocity moves Kinematic and Dynamic bodies; Static bodies ignore it.
    void SetLinearVelocity(BodyHandle body, Vec2 velocity);
    Vec2 GetLinearVelocity(BodyHandle body) const;
    void SetGravityScale(BodyHandle body, float scale);
    std::uint64_t GetOwner(BodyHandle body) const;

    // A disabled body leaves the world (Leave for its pairs, no queries find it) and keeps its
    // position, velocity and colliders for when it is enabled again.
    void SetEnabled(BodyHandle body, bool enabled);
    bool IsEnabled(BodyHandle body) const;

    // A sleeping body stands still (velocity reads zero, gravity does not act) while its
    // colliders stay in the world and keep reporting. WakeUp gives back the velocity it had,
    // or the one set while it slept.
    void Sleep(BodyHandle body);
    void WakeUp(BodyHandle body);
    bool IsAwake(BodyHandle body) const;

    // Return an invalid handle for a stale body, a size or radius that is not positive and
    // finite, or a layer outside 0 .. LAYER_COUNT - 1. `size` is the full width and height.
    ColliderHandle AddCircle(BodyHandle body, float radius, const ColliderDesc& desc);
    ColliderHandle AddBox(BodyHandle body, Vec2 size, const ColliderDesc& desc);
    void RemoveCollider(ColliderHandle collider);
    bool IsValid(ColliderHandle collider) const;

    void SetColliderEnabled(ColliderHandle collider, bool enabled);
    bool IsColliderEnabled(ColliderHandle collider) const;
    // Growing a trigger reports Enter at the next Step for colliders it newly covers; shrinking
    // reports Leave for those it no longer covers. Colliders staying inside hear nothing.
    void SetCircleRadius(ColliderHandle circle, float radius);
    float GetCircleRadius(ColliderHandle circle) const;
    std::uint64_t GetOwner(ColliderHandle collider) const;
    BodyHandle GetBody(ColliderHandle collider) const;

    void Step(float dt);
    // Replaces the contents of `out` with the pending reports, oldest first, and empties the
    // pending list. Swaps buffers, so a caller reusing `out` allocates nothing in steady state.
    void DrainEvents(std::vector<TriggerEvent>& out);
    // The most colliders the world has room for without allocating: at least as many as it has
    // ever held. A trigger meets at most that many, so lists of what it meets reserved to it
    // never grow in play; it grows (doubling) only when a collider is added. The reports have
    // that room too: only a step changing more pairs (a crowd arriving all at once) grows them.
    std::size_t ColliderRoom() const;

    // Queries replace the contents of `out` (no allocation when it has the capacity) and see
    // enabled colliders of enabled bodies, listed in no set order (the same order for the same
    // history of calls). Shapes that only touch do not overlap, so an obstacle
    // whose edge lies on a cell's edge does not cover the cell; a point on an edge is inside.
    void OverlapCircle(Vec2 center, float radius, QueryFilter filter,
                       std::vector<ColliderHit>& out) const;
    void OverlapPoint(Vec2 point, QueryFilter filter, std::vector<ColliderHit>& out) const;
    void OverlapBox(Vec2 min, Vec2 max, QueryFilter filter, std::vector<ColliderHit>& out) const;
    // The nearest collider along the ray. A ray that starts inside a collider hits it at
    // distance 0. A zero direction hits nothing.
    std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  QueryFilter filter = {}) const;

    struct State;

private:
    std::unique_ptr<State> state;
};

}  // namespace platform

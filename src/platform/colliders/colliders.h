#pragma once

#include <optional>
#include <vector>

#include "platform/entity/component.h"
#include "platform/math/layers.h"
#include "platform/math/vec.h"

namespace platform {

class Rigidbody2D;

// A collider on an entity: a circle or a box, solid or a trigger, on the entity's layer. It
// sits on the nearest Rigidbody2D of the entity or its ancestors, or else on a static body of
// its own that follows the entity. Triggers report others entering and leaving to the
// components of both entities.
class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;

    Rigidbody2D* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Recreates the shape after a size or radius change made by code.
    void Refresh();
    bool IsInWorld() const { return inWorld_; }

protected:
    virtual bool IsCircle() const = 0;
    virtual float ShapeRadius() const { return 0.0f; }
    virtual Vec2 ShapeSize() const { return {}; }
    void ResizeCircle(float radius);

private:
    friend class ColliderSystem;
    void AddShape();
    void RemoveShape();

    std::uint32_t handleIndex_ = 0;
    std::uint32_t handleGeneration_ = 0;
    std::uint32_t ownBodyIndex_ = 0;  // the static body of a collider without a Rigidbody2D
    std::uint32_t ownBodyGeneration_ = 0;
    Vec3 lastPosition_;
    float lastRotation_ = 0.0f;
    Vec3 lastScale_;
    bool inWorld_ = false;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void SetRadius(float value);

protected:
    bool IsCircle() const override { return true; }
    float ShapeRadius() const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};

protected:
    bool IsCircle() const override { return false; }
    Vec2 ShapeSize() const override;
};

enum class RigidbodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

// A body for the entity's colliders. Kinematic and static bodies follow the entity's
// transform; a dynamic body moves under gravity and its velocity and moves the entity.
class Rigidbody2D : public Component {
public:
    RigidbodyType bodyType = RigidbodyType::Kinematic;
    float gravityScale = 1.0f;

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    void SetGravityScale(float scale);
    // A sleeping body stands still and keeps its velocity for when it wakes.
    void Sleep();
    void WakeUp();
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class ColliderSystem;
    void EnsureBody();
    std::uint32_t bodyIndex_ = 0;
    std::uint32_t bodyGeneration_ = 0;
    Vec3 lastPosition_;
    float lastRotation_ = 0.0f;
};

// Queries on the colliders of the running world. Masks are bit sets of layers. Bodies follow
// their entities at each physics step; SyncTransforms brings them in line at once, for a query
// right after code moved something (a scan of the path grid after a build, say).
namespace Physics2D {
void SyncTransforms();
// The running world's gravity (the default one when no world runs).
Vec2 Gravity();
void OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask, bool includeTriggers,
                   std::vector<Collider2D*>& out);
void OverlapPoint(Vec2 point, std::uint32_t layerMask, bool includeTriggers,
                  std::vector<Collider2D*>& out);
void OverlapBox(Vec2 min, Vec2 max, std::uint32_t layerMask, bool includeTriggers,
                std::vector<Collider2D*>& out);
struct Hit {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0.0f;
};
std::optional<Hit> Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask);
// The entity whose solid collider under the point is nearest the camera (pointer presses).
Entity* PickEntity(Vec2 world);
}  // namespace Physics2D

void RegisterColliderComponents();

}  // namespace platform

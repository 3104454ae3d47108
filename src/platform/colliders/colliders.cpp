/*
 * Turns collider and rigid body components into shapes and bodies of the physics world, and
 * answers spatial queries with the colliders found. Components hold handles made of an index and a
 * generation, where generation 0 stands for none. Enabling makes the shape or body or switches the
 * kept one back on, disabling only switches it off, and destroying removes it and delivers the
 * resulting reports at once. All of it goes through ColliderSystem::Current(), and without a
 * system the world is left out and queries find nothing.
 */
#include "platform/colliders/colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/colliders/collider_system.h"
#include "platform/entity/entity.h"
#include "platform/registry/type_builder.h"

namespace platform {

namespace {

// The collider's address travels through the world as a number and comes back in hits and events.
// It says nothing about whether the collider still exists, hence the IsLive checks on the way
// back.
std::uint64_t OwnerOf(Collider2D& c) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&c));
}
Collider2D* FromOwner(std::uint64_t owner) {
    return reinterpret_cast<Collider2D*>(static_cast<std::uintptr_t>(owner));
}

BodyType ToBodyType(RigidbodyType t) {
    switch (t) {
        case RigidbodyType::Dynamic:
            return BodyType::Dynamic;
        case RigidbodyType::Kinematic:
            return BodyType::Kinematic;
        case RigidbodyType::Static:
            return BodyType::Static;
    }
    // Reached only by a value outside the three named types, which then counts as static.
    return BodyType::Static;
}

}  // namespace

// A specialization must be declared before anything uses EnumTraits for this type, so it stays
// above the registration at the end.
template <>
struct EnumTraits<RigidbodyType> {
    // Names must match exactly, including case: "dynamic" gives nullopt.
    static std::optional<RigidbodyType> FromName(std::string_view name) {
        if (name == "Dynamic") return RigidbodyType::Dynamic;
        if (name == "Kinematic") return RigidbodyType::Kinematic;
        if (name == "Static") return RigidbodyType::Static;
        return std::nullopt;
    }
};

// Nothing is cached: a shape already made stays on its body until AddShape runs again and repeats
// this search.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (Entity* e = &GetEntity(); e != nullptr; e = e->Parent()) {
        if (auto* body = e->GetComponent<Rigidbody2D>()) return body;
    }
    return nullptr;
}

void Collider2D::AddShape() {
    ColliderSystem* system = ColliderSystem::Current();
    if (system == nullptr) return;
    PhysicsWorld& world = system->World2D();
    const Transform t = GetEntity().WorldTransform();
    BodyHandle body;
    Vec2 shapeOffset = offset;
    if (Rigidbody2D* rb = AttachedRigidbody()) {
        // The collider can be enabled before its Rigidbody2D is, so the body is made here if it
        // does not exist yet.
        rb->EnsureBody();
        body = {rb->bodyIndex_, rb->bodyGeneration_};
        // A collider on a child of the body's entity sits where the child is.
        const Vec3 local = rb->GetEntity().WorldTransform().Unapply(t.position);
        if (&rb->GetEntity() != &GetEntity()) shapeOffset = shapeOffset + local.Xy();
    } else {
        // RemoveShape leaves the collider's own body in place, so a rebuild finds it here and
        // reuses it.
        if (ownBodyGeneration_ == 0) {
            const BodyHandle own =
                world.CreateBody({BodyType::Static, t.position.Xy(), t.rotation, 0.0f, 0});
            ownBodyIndex_ = own.index;
            ownBodyGeneration_ = own.generation;
        }
        body = {ownBodyIndex_, ownBodyGeneration_};
        // A reused body may still stand where the entity was before, so it is moved before the
        // shape goes on.
        world.SetTransform(body, t.position.Xy(), t.rotation);
    }
    // A circle cannot stretch, so it takes the larger axis: radius 0.5 at scale (2, -3) becomes
    // 1.5.
    const float scale = std::max(std::fabs(t.scale.x), std::fabs(t.scale.y));
    // The offset takes the signed scale, so mirroring moves the shape to the other side, while
    // sizes take the absolute scale. At x scale -2 on the collider's own body, an offset of 0.5
    // becomes -1 and a box width of 1 becomes 2.
    ColliderDesc desc{{shapeOffset.x * t.scale.x, shapeOffset.y * t.scale.y},
                      isTrigger,
                      GetEntity().Layer(),
                      OwnerOf(*this)};
    ColliderHandle h = IsCircle() ? world.AddCircle(body, ShapeRadius() * scale, desc)
                                  : world.AddBox(body,
                                                 {ShapeSize().x * std::fabs(t.scale.x),
                                                  ShapeSize().y * std::fabs(t.scale.y)},
                                                 desc);
    handleIndex_ = h.index;
    handleGeneration_ = h.generation;
    // Recording what the shape was built from lets SyncBodies see no change next time; a stale
    // scale here would make it rebuild the shape at every sync.
    lastPosition_ = t.position;
    lastRotation_ = t.rotation;
    lastScale_ = t.scale;
    inWorld_ = world.IsValid(h);
    // Runs at every rebuild: the system keeps one entry per collider, but a trigger is told the
    // room again.
    system->Add(*this);
}

// Takes away only the shape: the collider's own body and its place in the system stay for the next
// AddShape. With the generation at 0, OnEnable knows to build a new shape.
void Collider2D::RemoveShape() {
    ColliderSystem* system = ColliderSystem::Current();
    if (system == nullptr) return;
    system->World2D().RemoveCollider({handleIndex_, handleGeneration_});
    handleGeneration_ = 0;
    inWorld_ = false;
}

void Collider2D::OnEnable() {
    if (ColliderSystem* system = ColliderSystem::Current()) {
        // A shape that OnDisable switched off is switched on again; one that is missing, or no
        // longer valid in the world, is made anew.
        if (handleGeneration_ != 0 &&
            system->World2D().IsValid(ColliderHandle{handleIndex_, handleGeneration_})) {
            system->World2D().SetColliderEnabled({handleIndex_, handleGeneration_}, true);
            // SyncBodies skips colliders that are out of the world, so the body has to catch up
            // with moves made meanwhile. The recorded scale is left alone, so a scale changed in
            // that time is still noticed at the next sync and rebuilds the shape.
            if (ownBodyGeneration_ != 0) {
                const Transform t = GetEntity().WorldTransform();
                system->World2D().SetTransform({ownBodyIndex_, ownBodyGeneration_}, t.position.Xy(),
                                               t.rotation);
                lastPosition_ = t.position;
                lastRotation_ = t.rotation;
            }
            inWorld_ = true;
        } else {
            AddShape();
        }
    }
}

void Collider2D::OnDisable() {
    if (ColliderSystem* system = ColliderSystem::Current()) {
        // The handle is kept, so OnEnable can bring the same shape back.
        system->World2D().SetColliderEnabled({handleIndex_, handleGeneration_}, false);
        inWorld_ = false;
    }
}

void Collider2D::OnDestroy() {
    ColliderSystem* system = ColliderSystem::Current();
    if (system == nullptr) return;
    RemoveShape();
    if (ownBodyGeneration_ != 0) system->World2D().DestroyBody({ownBodyIndex_, ownBodyGeneration_});
    ownBodyGeneration_ = 0;
    // The others hear of the leave while this collider still exists.
    system->DeliverNow();
    // Must come last: DeliverReports passes over colliders that are not live, so removing this one
    // earlier would lose its leave reports.
    system->Remove(*this);
}

void Collider2D::Refresh() {
    if (!IsActiveAndEnabled()) return;
    RemoveShape();
    AddShape();
}

void CircleCollider2D::SetRadius(float value) {
    radius = value;
    ResizeCircle(value);
}

void Collider2D::ResizeCircle(float value) {
    ColliderSystem* system = ColliderSystem::Current();
    // With no shape yet, the radius field is enough, since AddShape reads it through ShapeRadius.
    if (system == nullptr || handleGeneration_ == 0) return;
    const Vec3 s = GetEntity().LossyScale();
    // Must follow the same rule as AddShape, or the next rebuild would change the circle's size.
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    // Resizing in place reports only what the change covers or uncovers.
    system->World2D().SetCircleRadius({handleIndex_, handleGeneration_}, value * scale);
}

float CircleCollider2D::ShapeRadius() const {
    return radius;
}
Vec2 BoxCollider2D::ShapeSize() const {
    return size;
}

}  // namespace platform

namespace platform {

// Can be called at any time by the body or its colliders: a valid body is kept as it is, without
// being moved. Type and gravity scale are read only when a body is created.
void Rigidbody2D::EnsureBody() {
    ColliderSystem* system = ColliderSystem::Current();
    if (system == nullptr) return;
    PhysicsWorld& world = system->World2D();
    if (bodyGeneration_ != 0 && world.IsValid(BodyHandle{bodyIndex_, bodyGeneration_})) return;
    const Transform t = GetEntity().WorldTransform();
    const BodyHandle h =
        world.CreateBody({ToBodyType(bodyType), t.position.Xy(), t.rotation, gravityScale, 0});
    bodyIndex_ = h.index;
    bodyGeneration_ = h.generation;
    lastPosition_ = t.position;
    lastRotation_ = t.rotation;
    system->Add(*this);
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    if (ColliderSystem* system = ColliderSystem::Current()) {
        const BodyHandle h{bodyIndex_, bodyGeneration_};
        const Transform t = GetEntity().WorldTransform();
        // EnsureBody may have kept a body from before the disable, and SyncBodies skips disabled
        // ones, so it is moved to the entity before it takes part again.
        system->World2D().SetTransform(h, t.position.Xy(), t.rotation);
        lastPosition_ = t.position;
        lastRotation_ = t.rotation;
        system->World2D().SetEnabled(h, true);
    }
}

void Rigidbody2D::OnDisable() {
    if (ColliderSystem* system = ColliderSystem::Current())
        system->World2D().SetEnabled({bodyIndex_, bodyGeneration_}, false);
}

void Rigidbody2D::OnDestroy() {
    ColliderSystem* system = ColliderSystem::Current();
    if (system == nullptr) return;
    system->World2D().DestroyBody({bodyIndex_, bodyGeneration_});
    // Marks the body as gone, so a later EnsureBody creates a new one instead of using the old
    // handle.
    bodyGeneration_ = 0;
    system->DeliverNow();
    system->Remove(*this);
}

Vec2 Rigidbody2D::Velocity() const {
    ColliderSystem* system = ColliderSystem::Current();
    return system != nullptr ? system->World2D().GetLinearVelocity({bodyIndex_, bodyGeneration_})
                             : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    // Lets a velocity be set before OnEnable, which then keeps this same body.
    EnsureBody();
    if (ColliderSystem* system = ColliderSystem::Current()) {
        system->World2D().SetLinearVelocity({bodyIndex_, bodyGeneration_}, velocity);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    // The field is set even without a system, as EnsureBody passes it on when it creates the body.
    gravityScale = scale;
    if (ColliderSystem* system = ColliderSystem::Current()) {
        system->World2D().SetGravityScale({bodyIndex_, bodyGeneration_}, scale);
    }
}

void Rigidbody2D::Sleep() {
    if (ColliderSystem* system = ColliderSystem::Current())
        system->World2D().Sleep({bodyIndex_, bodyGeneration_});
}

void Rigidbody2D::WakeUp() {
    if (ColliderSystem* system = ColliderSystem::Current())
        system->World2D().WakeUp({bodyIndex_, bodyGeneration_});
}

bool Rigidbody2D::IsAwake() const {
    ColliderSystem* system = ColliderSystem::Current();
    return system != nullptr && system->World2D().IsAwake({bodyIndex_, bodyGeneration_});
}

namespace Physics2D {

void SyncTransforms() {
    if (ColliderSystem* system = ColliderSystem::Current()) system->SyncBodies();
}

Vec2 Gravity() {
    ColliderSystem* system = ColliderSystem::Current();
    return system != nullptr ? system->World2D().Gravity() : PhysicsWorld::DEFAULT_GRAVITY;
}

namespace {
// One list shared by the overlap queries; each copies its results out before returning, so they
// must not run on several threads at once.
std::vector<ColliderHit>& Scratch() {
    static std::vector<ColliderHit> hits;
    return hits;
}

// A query finds at most every collider: its lists get that room at once, not bit by bit in play.
void MakeRoom(const ColliderSystem& system, std::vector<Collider2D*>& out) {
    const std::size_t room = system.World2D().ColliderRoom();
    if (Scratch().capacity() < room) Scratch().reserve(room);
    if (out.capacity() < room) out.reserve(room);
}

// Keeps the order of the hits and drops colliders that are no longer live. The callers have
// already returned if there is no system, so it is not checked here.
void Collect(const std::vector<ColliderHit>& hits, std::vector<Collider2D*>& out) {
    out.clear();
    ColliderSystem* system = ColliderSystem::Current();
    for (const ColliderHit& h : hits) {
        Collider2D* c = FromOwner(h.owner);
        if (system->IsLive(c)) out.push_back(c);
    }
}
}  // namespace

void OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask, bool includeTriggers,
                   std::vector<Collider2D*>& out) {
    // Cleared before the system check, so without a world the caller gets an empty list and not
    // its previous results; the two queries below do the same.
    out.clear();
    ColliderSystem* system = ColliderSystem::Current();
    if (system == nullptr) return;
    MakeRoom(*system, out);
    system->World2D().OverlapCircle(center, radius, {layerMask, includeTriggers}, Scratch());
    Collect(Scratch(), out);
}

void OverlapPoint(Vec2 point, std::uint32_t layerMask, bool includeTriggers,
                  std::vector<Collider2D*>& out) {
    out.clear();
    ColliderSystem* system = ColliderSystem::Current();
    if (system == nullptr) return;
    MakeRoom(*system, out);
    system->World2D().OverlapPoint(point, {layerMask, includeTriggers}, Scratch());
    Collect(Scratch(), out);
}

void OverlapBox(Vec2 min, Vec2 max, std::uint32_t layerMask, bool includeTriggers,
                std::vector<Collider2D*>& out) {
    out.clear();
    ColliderSystem* system = ColliderSystem::Current();
    if (system == nullptr) return;
    MakeRoom(*system, out);
    system->World2D().OverlapBox(min, max, {layerMask, includeTriggers}, Scratch());
    Collect(Scratch(), out);
}

std::optional<Hit> Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    ColliderSystem* system = ColliderSystem::Current();
    if (system == nullptr) return std::nullopt;
    // Rays hit triggers too. If the collider hit is no longer live, the answer is none; the ray
    // does not look for one behind it.
    auto hit = system->World2D().Raycast(origin, direction, distance, {layerMask, true});
    if (!hit) return std::nullopt;
    Collider2D* c = FromOwner(hit->owner);
    if (!system->IsLive(c)) return std::nullopt;
    return Hit{c, hit->point, hit->distance};
}

Entity* PickEntity(Vec2 world) {
    static std::vector<Collider2D*> under;
    // Range triggers cover wide areas, so only solid colliders take presses.
    OverlapPoint(world, ALL_LAYERS, false, under);
    Entity* best = nullptr;
    for (Collider2D* c : under) {
        Entity& e = c->GetEntity();
        // The smallest z wins, so -1 beats 2; on a tie the first one found stays.
        if (best == nullptr || e.Position().z < best->Position().z) best = &e;
    }
    return best;
}

}  // namespace Physics2D

// Base<Collider2D>() links the circle and the box to the entry with offset and isTrigger, so each
// adds only its own field.
void RegisterColliderComponents() {
    Register<Collider2D>("Collider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger);
    Register<CircleCollider2D>("CircleCollider2D")
        .Base<Collider2D>()
        .Field("radius", &CircleCollider2D::radius);
    Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
    Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale);
}

}  // namespace platform

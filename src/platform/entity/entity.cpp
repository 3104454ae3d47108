/*
 * Keeps one scene object's placement, tree links, active flags and owned components. Links to
 * relatives are handles that the world resolves, so a destroyed relative reads as null. A move
 * marks the subtree stale, and the next read composes with the parent's placement and caches the
 * result. Activation, registration and destruction go through the world, which calls the
 * components.
 */
#include "platform/entity/entity.h"

#include "platform/entity/world.h"
#include "platform/registry/registry.h"

namespace platform {

Entity* EntityRef::Get() const {
    World* world = World::Current();
    return world != nullptr && generation != 0 ? world->Resolve(*this) : nullptr;
}

Entity::Entity(World& world, EntityRef self, std::string name)
    : world_(world), self_(self), name_(std::move(name)) {}

Entity::~Entity() = default;

Transform Entity::WorldTransform() const {
    if (worldStale_) {
        const Entity* parent = Parent();
        // Reading the parent refreshes its stale ancestors too, so a fresh entity never has a
        // stale ancestor. MarkMoved relies on this when it stops at a stale one.
        placement_ = parent != nullptr ? parent->WorldTransform().Compose(local_) : local_;
        worldStale_ = false;
    }
    return placement_;
}

void Entity::MarkSubtreeMoved() {
    worldStale_ = true;
    for (const auto& ref : children_) {
        if (Entity* c = world_.Resolve(ref)) c->MarkMoved();
    }
}

void Entity::SetPosition(Vec3 world) {
    Entity* parent = Parent();
    Local().position = parent != nullptr ? parent->WorldTransform().Unapply(world) : world;
}

Entity* Entity::Parent() const {
    return world_.Resolve(parent_);
}

void Entity::SetParent(Entity* parent, bool keepWorld) {
    if (parent == Parent() || parent == this) return;
    // This and the removal below both need the old parent_, so they come before it is reassigned.
    const Transform before = WorldTransform();
    world_.RemoveFromParentList(*this);
    parent_ = parent != nullptr ? parent->Ref() : EntityRef{};
    (parent != nullptr ? parent->children_ : world_.roots_).push_back(self_);
    MarkSubtreeMoved();
    if (keepWorld) {
        if (parent != nullptr) {
            const Transform p = parent->WorldTransform();
            local_.position = p.Unapply(before.position);
            // Takes out the parent's share: rotation 90 under a parent at 30 becomes 60, and scale
            // 2 under 4 becomes 0.5. A parent scale of zero gives 0 instead of a division by zero.
            local_.rotation = before.rotation - p.rotation;
            auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            local_.scale = {div(before.scale.x, p.scale.x), div(before.scale.y, p.scale.y),
                            div(before.scale.z, p.scale.z)};
        } else {
            local_ = before;
        }
    }
    const bool shouldBeActive = activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
    if (shouldBeActive != activeInHierarchy_) world_.Propagate(*this, shouldBeActive);
}

Entity* Entity::Child(std::size_t index) const {
    return index < children_.size() ? world_.Resolve(children_[index]) : nullptr;
}

Entity* Entity::FindChild(std::string_view name) const {
    for (const auto& ref : children_) {
        Entity* c = world_.Resolve(ref);
        if (c != nullptr && c->name_ == name) return c;
    }
    return nullptr;
}

Entity* Entity::FindDescendant(std::string_view path) const {
    const Entity* at = this;
    while (!path.empty() && at != nullptr) {
        // For "HUD/Gold" the first turn takes "HUD" and leaves "Gold". An empty path gives this
        // entity itself, and ".." from a root ends in null.
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        at = part == ".." ? at->Parent() : at->FindChild(part);
    }
    return const_cast<Entity*>(at);
}

std::string Entity::Path() const {
    Entity* parent = Parent();
    return parent != nullptr ? parent->Path() + "/" + name_ : name_;
}

void Entity::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Set before Propagate, which refuses to activate an entity whose own flag is off. Under an
    // inactive parent only this flag changes, and it counts once the parent is activated.
    activeSelf_ = active;
    Entity* parent = Parent();
    const bool parentActive = parent == nullptr || parent->activeInHierarchy_;
    if (parentActive && !destroyPending_) world_.Propagate(*this, active);
}

void Entity::Destroy() {
    if (destroyPending_) return;
    world_.pendingDestroy_.push_back(self_);
    std::vector<Entity*> subtree;
    world_.CollectSubtree(*this, subtree);
    for (Entity* e : subtree) e->destroyPending_ = true;
}

Component* Entity::AddComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* raw = component.get();
    raw->entity_ = this;
    raw->type_ = type;
    // RegisterComponent copies this number, so it is set first; activation comes last, when the
    // component is owned and listed.
    raw->typeNumber_ = ComponentTypeNumber(typeid(*raw));
    components_.push_back(std::move(component));
    world_.RegisterComponent(*raw);
    if (activeInHierarchy_) raw->Activate();
    return raw;
}

void Entity::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
    AddComponent(std::move(component), Registry::Get().Find(std::type_index(type)));
}

}  // namespace platform

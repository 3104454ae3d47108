#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/component_cast.h"
#include "platform/entity/entity_ref.h"
#include "platform/entity/transform.h"

namespace platform {

class World;

// A scene object: name, tag, layer, transform, parent and ordered children, an own active
// flag and ordered components. It is active in the scene when it and all its ancestors are.
class Entity {
public:
    Entity(World& world, EntityRef self, std::string name);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity();

    EntityRef Ref() const { return self_; }
    World& GetWorld() const { return world_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Local placement relative to the parent. The writable one marks the world placement of
    // the subtree for recomputing, so write through it at once rather than keeping it.
    Transform& Local() {
        MarkMoved();
        return local_;
    }
    const Transform& Local() const { return local_; }
    // The world placement, computed once after each change of this entity or an ancestor.
    Transform WorldTransform() const;
    Vec3 Position() const { return WorldTransform().position; }
    void SetPosition(Vec3 world);
    float Rotation() const { return WorldTransform().rotation; }
    Vec3 LossyScale() const { return WorldTransform().scale; }
    void SetLocalScale(Vec3 scale) { Local().scale = scale; }

    Entity* Parent() const;
    // Attaches under a new parent (nullptr: a root). keepWorld keeps the world placement.
    void SetParent(Entity* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return children_.size(); }
    Entity* Child(std::size_t index) const;
    Entity* FindChild(std::string_view name) const;
    // A descendant by a path of child names separated by '/'.
    Entity* FindDescendant(std::string_view path) const;
    // Names from the root down, separated by '/' (for messages).
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Deferred to the end of the frame; the entity gets no further updates from now on.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->template NoteUnusedHooksOf<T>();
        Attach(std::move(owned), typeid(T));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component, const TypeInfo* type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    ComponentRef<T> GetRef() const {
        return ComponentRef<T>(self_, GetComponent<T>());
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component, const std::type_info& type);
    // A stale entity's descendants are all stale too, so marking stops at the first stale one.
    void MarkMoved() {
        if (!worldStale_) MarkSubtreeMoved();
    }
    void MarkSubtreeMoved();

    World& world_;
    EntityRef self_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform local_;
    mutable Transform placement_;  // the world placement while not stale
    mutable bool worldStale_ = true;
    EntityRef parent_;
    std::vector<EntityRef> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool persistent_ = false;  // survives scene loads
};

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (Entity* c = Child(i)) {
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        }
    }
    return nullptr;
}

template <class T>
void Entity::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (Entity* c = Child(i)) c->GetComponentsInChildren<T>(out, includeInactive);
    }
}

}  // namespace platform
